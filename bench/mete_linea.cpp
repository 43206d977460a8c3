// One line added to an open table (MeteLineaEnMesa, from the pending line
// to the stored row and the kept line), p50 in milliseconds, beside a raw
// insert of the same row: the INSERT the program ran, replayed with the
// sqlite3 C API or libpq (autocommit, one statement). "…/rejilla" adds it
// on the demo bar with the sales screen shown, the line drawn in the order
// grid and the total shown; every ten lines the table is settled by the
// quick cash key, off the clock.
// SQLite runs on an encrypted file; PostgreSQL when PGHOST or PGPORT is set.
//
//   bench_mete_linea [--benchmark_filter=...]
//   pg_virtualenv -t bench_mete_linea
#include "comun.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "orders/mete_linea.h"
#include "platform/dialog_service.h"
#include "sales/acciones_pantalla_ventas.h"
#include "sales/frm_ventas_tactil_super.h"
#include "startup/catalogo_inicio.h"
#include "startup/dispositivos_inicio.h"
#include "startup/formas_pago_iva.h"
#include "startup/parametros_globales.h"
#include "state/ajustes_impresion.h"
#include "ui/touch_button.h"
#include "state/estado_pantalla_ventas.h"
#include "state/estado_venta.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "support/test_database.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using tpv::db::Engine;

const char *nombreMotor(Engine engine) { return engine == Engine::PostgreSQL ? "PostgreSQL" : "SQLite"; }

struct Caja {
    explicit Caja(Engine engine)
        : engine(engine), base(engine)
    {
        base.conn().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1) "
                                           "VALUES ('COCA', 'BEB', 'Coca cola', 1.5)"));
        cadena = engine == Engine::SQLite
                     ? bench::copiaCifrada(base.conn(), carpeta.filePath(QStringLiteral("tpv.db")))
                     : base.connectionString();
        bench::preparaGrabacion();
        app = bench::abreCaja(carpeta.path(), registro.path(), cadena);
        auto &conexion = app->state<tpv::AjustesConexion>();
        auto &ajCaja = app->state<tpv::AjustesCaja>();
        conexion.EsSqlServer = engine == Engine::PostgreSQL;
        ajCaja.CajaDefecto = QStringLiteral("1");
        app->state<tpv::EstadoVenta>().CodigoOperadorActual = QStringLiteral("1");
        app->state<tpv::AccionesPantallaVentas>().CargaLineaEnGrid = [](tpv::App &) {};
    }

    // A fresh table: no lines stored or kept.
    void nuevaMesa()
    {
        auto &venta = app->state<tpv::EstadoVenta>();
        venta.MesaActual = QString::number(++mesa);
        venta.LineasTicket = {tpv::LineaTicket{}};
        venta.SiguienteLinea = 1;
    }

    void pendiente()
    {
        bench::lineaPendiente(*app, QStringLiteral("COCA"), QStringLiteral("Coca cola"), QStringLiteral("2"),
                              QStringLiteral("1,5"), QStringLiteral("X"), QStringLiteral("BEB"));
    }

    // The INSERT of the line row, as the program hands it to the engine.
    void capturaInsercion()
    {
        nuevaMesa();
        pendiente();
        tpv::MeteLineaEnMesa(*app);  // the first line opens the table
        pendiente();
        bench::empiezaGrabacion();
        tpv::MeteLineaEnMesa(*app);
        auto vistas = bench::terminaGrabacion();
        sentencias = int(vistas.size());
        if (qEnvironmentVariableIsSet("TPV_BENCH_SENTENCIAS"))
            for (const auto &v : vistas)
                std::fprintf(stderr, "  %s\n", v.texto.constData());
        for (auto &s : vistas) {
            if (s.texto.trimmed().left(6).toUpper() == "INSERT") {
                insercion = std::move(s);
                break;
            }
        }
    }

    Engine engine;
    QTemporaryDir carpeta;
    QTemporaryDir registro;
    tpv::test::TestDatabase base;
    QString cadena;
    std::unique_ptr<tpv::App> app;
    int mesa = 100;
    int sentencias = 0;
    bench::SentenciaCruda insercion;
};

std::unique_ptr<Caja> cajas[2];

Caja &caja(Engine engine)
{
    auto &c = cajas[engine == Engine::PostgreSQL ? 1 : 0];
    if (!c) {
        c = std::make_unique<Caja>(engine);
        c->capturaInsercion();
    }
    return *c;
}

void MideLinea(benchmark::State &state, Engine engine)
{
    Caja &c = caja(engine);
    c.nuevaMesa();
    std::vector<double> tiempos;
    for (auto _ : state) {
        c.pendiente();
        const auto desde = bench::Reloj::now();
        const bool ok = tpv::MeteLineaEnMesa(*c.app);
        tiempos.push_back(bench::msDesde(desde));
        if (!ok) {
            state.SkipWithError("MeteLineaEnMesa no añadió la línea");
            break;
        }
    }
    const double p50 = bench::percentil(tiempos, 0.5);
    state.counters["p50_ms"] = p50;
    state.counters["sentencias"] = c.sentencias;
    bench::cifra(std::string("linea_p50_ms.") + nombreMotor(engine), p50);
}

void MideLineaCruda(benchmark::State &state, Engine engine)
{
    Caja &c = caja(engine);
    if (c.insercion.texto.isEmpty()) {
        state.SkipWithError("no se vio ninguna inserción");
        return;
    }
    std::vector<double> tiempos;
    const auto cs = tpv::db::ConnectionString::parse(c.cadena);
    std::unique_ptr<bench::SqliteCrudo> sqlite;
    std::unique_ptr<bench::PgCrudo> pg;
    if (engine == Engine::SQLite)
        sqlite = std::make_unique<bench::SqliteCrudo>(cs.path(), cs.password());
    else
        pg = std::make_unique<bench::PgCrudo>(c.cadena);
    for (auto _ : state) {
        const auto desde = bench::Reloj::now();
        benchmark::DoNotOptimize(sqlite ? sqlite->ejecuta(c.insercion) : pg->ejecuta(c.insercion));
        tiempos.push_back(bench::msDesde(desde));
    }
    const double p50 = bench::percentil(tiempos, 0.5);
    state.counters["p50_ms"] = p50;
    bench::cifra(std::string("linea_p50_ms.crudo.") + nombreMotor(engine), p50);
}

// A till on the demo bar with the sales screen of the bar's default table.
struct CajaConPantalla {
    explicit CajaConPantalla(Engine engine)
        : base(engine)
    {
        base.loadDemoData();
        if (engine == Engine::SQLite) {
            // The export cannot run under the recording's trace (comun.h):
            // it runs on a session of its own opened without it.
            sqlite3_reset_auto_extension();
            {
                auto plano = tpv::db::openConnection(tpv::db::ConnectionString::parse(base.connectionString()));
                cadena = bench::copiaCifrada(*plano, carpeta.filePath(QStringLiteral("tpv.db")));
            }
            bench::preparaGrabacion();
        } else {
            cadena = base.connectionString();
        }
        app = bench::abreCaja(carpeta.path(), registro.path(), cadena);
        app->state<tpv::AjustesConexion>().EsSqlServer = engine == Engine::PostgreSQL;
        app->state<tpv::AjustesCaja>().MesaDefectoBarra = true;
        bench::preparaVenta(*app, QStringLiteral("1"), QStringLiteral("20"));
        // The screen's load may ask to check the date: not part of a line.
        static_cast<tpv::platform::ScriptedDialogs &>(app->dialogs()).setFailureHandler([](const QString &) {});
        pantalla = std::make_unique<tpv::FrmVentasTactilSuper>(*app);
        pantalla->show();
    }

    void pendiente() { bench::canaPendiente(*app); }

    QTemporaryDir carpeta;
    QTemporaryDir registro;
    tpv::test::TestDatabase base;
    QString cadena;
    std::unique_ptr<tpv::App> app;
    std::unique_ptr<tpv::FrmVentasTactilSuper> pantalla;
};

void MideLineaConRejilla(benchmark::State &state, Engine engine)
{
    CajaConPantalla c(engine);
    std::vector<double> tiempos;
    int enMesa = 0;
    int sentencias = -1;
    for (auto _ : state) {
        if (enMesa == 10) {
            state.PauseTiming();
            c.pantalla->FpContado->click();
            enMesa = 0;
            state.ResumeTiming();
        }
        c.pendiente();
        // The statements of the first table's third line are counted (one
        // line of many: the recording hardly moves the median).
        const bool graba = enMesa == 2 && sentencias < 0;
        if (graba)
            bench::empiezaGrabacion();
        const auto desde = bench::Reloj::now();
        const bool ok = tpv::MeteLineaEnMesa(*c.app);
        tiempos.push_back(bench::msDesde(desde));
        if (graba) {
            const auto vistas = bench::terminaGrabacion();
            sentencias = int(vistas.size());
            if (qEnvironmentVariableIsSet("TPV_BENCH_SENTENCIAS"))
                for (const auto &v : vistas)
                    std::fprintf(stderr, "  %s\n", v.texto.constData());
        }
        ++enMesa;
        if (!ok) {
            state.SkipWithError("MeteLineaEnMesa no añadió la línea");
            break;
        }
    }
    const double p50 = bench::percentil(tiempos, 0.5);
    state.counters["p50_ms"] = p50;
    state.counters["sentencias"] = sentencias;
    bench::cifra(std::string("linea_rejilla_p50_ms.") + nombreMotor(engine), p50);
}

void registra(Engine engine)
{
    const std::string motor = nombreMotor(engine);
    benchmark::RegisterBenchmark(("MeteLineaEnMesa/" + motor).c_str(),
                                 [engine](benchmark::State &s) { MideLinea(s, engine); })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(2.0);
    benchmark::RegisterBenchmark(("MeteLineaEnMesa/" + motor + "/rejilla").c_str(),
                                 [engine](benchmark::State &s) { MideLineaConRejilla(s, engine); })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(2.0);
    benchmark::RegisterBenchmark(("MeteLineaEnMesa/" + motor + "/crudo").c_str(),
                                 [engine](benchmark::State &s) { MideLineaCruda(s, engine); })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(2.0);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    registra(Engine::SQLite);
    if (!qEnvironmentVariableIsEmpty("PGHOST") || !qEnvironmentVariableIsEmpty("PGPORT"))
        registra(Engine::PostgreSQL);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cajas[0].reset();
    cajas[1].reset();
    tpv::test::dropProgramDatabases();
    return 0;
}
