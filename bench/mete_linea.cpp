// One line added to an open table (MeteLineaEnMesa, from the pending line
// to the stored row and the kept line), p50 in milliseconds, beside a raw
// insert of the same row: the INSERT the program ran, replayed with the
// sqlite3 C API or libpq (prepared once, autocommit, one statement).
// "…/rejilla" adds it on the demo bar with the sales screen shown, the line
// drawn in the order grid and the total shown; every ten lines the table is
// settled by the quick cash key, off the clock, and the raw rows of every
// ten are taken out of the table off the clock too. The program and the raw
// side take turns, a hundred lines each, for ten rounds.
// SQLite runs on an encrypted file; PostgreSQL when PGHOST or PGPORT is set.
//
//   bench_mete_linea [--benchmark_filter=...]
//   pg_virtualenv -t bench_mete_linea
#include "comun.h"
#include "programa.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "sales/mete_linea.h"
#include "platform/dialog_service.h"
#include "sales/refresca_pantalla_ventas.h"
#include "sales/frm_ventas_tactil_super.h"
#include "startup/catalogo_inicio.h"
#include "startup/dispositivos_inicio.h"
#include "startup/formas_pago_iva.h"
#include "startup/parametros_globales.h"
#include "state/ajustes_impresion.h"
#include "ui/touch_button.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "support/test_database.h"
#include "sales/servicios_programa.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using tpv::db::Engine;

using bench::nombreMotor;

struct Caja : bench::Puesto {
    explicit Caja(Engine engine)
        : Puesto(engine), engine(engine)
    {
        base.conn().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1) "
                                           "VALUES ('COCA', 'BEB', 'Coca cola', 1.5)"));
        cadena = cadenaDe(engine);
        bench::preparaGrabacion();
        app = bench::abreCaja(carpeta.path(), registro.path(), cadena);
        auto &conexion = app->state<tpv::AjustesConexion>();
        auto &ajCaja = app->state<tpv::AjustesCaja>();
        conexion.EsSqlServer = engine == Engine::PostgreSQL;
        ajCaja.CajaDefecto = QStringLiteral("1");
        app->state<tpv::EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
        tpv::RegistraServiciosPrograma(*app);
    }

    // A fresh table: no lines stored or kept.
    void nuevaMesa()
    {
        auto &venta = app->state<tpv::EstadoVenta>();
        venta.PonMesaActual(QString::number(++mesa));
        venta.SustituyeLineas({tpv::LineaTicket{}});
        venta.PonSiguienteLinea(1);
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

// The raw side of a round: the captured insert on a session of its own,
// prepared once and kept.
class LineaCruda
{
public:
    LineaCruda(Engine engine, const QString &cadena, bench::SentenciaCruda insercion)
        : m_insercion(std::move(insercion))
    {
        const auto cs = tpv::db::ConnectionString::parse(cadena);
        if (engine == Engine::SQLite)
            m_sqlite = std::make_unique<bench::SqliteCrudo>(cs.path(), cs.password());
        else
            m_pg = std::make_unique<bench::PgCrudo>(cadena);
        // The table the row goes to, as the insert names it.
        const QByteArray texto = m_insercion.texto.simplified();
        const qsizetype desde = texto.toUpper().indexOf("INSERT INTO ") + 12;
        m_tabla = texto.mid(desde, texto.indexOf(' ', desde) - desde);
    }

    double ejecuta(const bench::SentenciaCruda &s) { return m_sqlite ? m_sqlite->ejecuta(s) : m_pg->ejecuta(s); }
    double inserta() { return ejecuta(m_insercion); }

    // The highest line number of the row's table, and the rows above it
    // removed: the raw rows taken out of a table the program settles.
    qint64 ultimaLinea()
    {
        bench::SentenciaCruda s;
        s.texto = "SELECT COALESCE(MAX(nlinea), 0) FROM " + m_tabla;
        s.consulta = true;
        return qint64(ejecuta(s));
    }
    void borraDesde(qint64 nlinea)
    {
        const QByteArray sql = "DELETE FROM " + m_tabla + " WHERE nlinea > " + QByteArray::number(nlinea);
        if (m_sqlite) {
            m_sqlite->ejecutaTexto(sql.constData());
        } else {
            PQclear(PQexec(m_pg->conn(), sql.constData()));
        }
    }

private:
    bench::SentenciaCruda m_insercion;
    QByteArray m_tabla;
    std::unique_ptr<bench::SqliteCrudo> m_sqlite;
    std::unique_ptr<bench::PgCrudo> m_pg;
};

constexpr int kRondas = 10;
constexpr int kLineasRonda = 100;  // ten tables of ten lines with the grid on

// The program's lines and the raw ones take turns, round after round (who
// goes first alternating), so that both see the same disk and load; each
// side's p50 is taken over all its rounds' lines.
template<class Programa, class Crudo>
void alterna(Programa programa, Crudo crudo, std::vector<double> &delPrograma, std::vector<double> &delCrudo)
{
    bench::porTurnos(kRondas, [&] { programa(delPrograma); }, [&] { crudo(delCrudo); });
}

void publica(benchmark::State &state, const std::vector<double> &delPrograma, const std::vector<double> &delCrudo,
             const std::string &clave, Engine engine)
{
    const double p50 = bench::percentil(delPrograma, 0.5);
    const double crudo = bench::percentil(delCrudo, 0.5);
    double suma = 0;
    for (double t : delPrograma)
        suma += t;
    for (double t : delCrudo)
        suma += t;
    state.SetIterationTime(suma / 1000.0);
    state.counters["p50_ms"] = p50;
    state.counters["p50_ms_crudo"] = crudo;
    state.counters["sobre_crudo"] = crudo > 0 ? p50 / crudo : 0;
    bench::cifra(clave + "." + nombreMotor(engine), p50);
    bench::cifra(clave + ".crudo." + nombreMotor(engine), crudo);
}

void MideLinea(benchmark::State &state, Engine engine)
{
    Caja &c = caja(engine);
    if (c.insercion.texto.isEmpty()) {
        state.SkipWithError("no se vio ninguna inserción");
        return;
    }
    LineaCruda cruda(engine, c.cadena, c.insercion);
    c.nuevaMesa();
    for (auto _ : state) {
        std::vector<double> delPrograma, delCrudo;
        bool ok = true;
        const auto programa = [&](std::vector<double> &tiempos) {
            for (int i = 0; ok && i < kLineasRonda; ++i) {
                c.pendiente();
                const auto desde = bench::Reloj::now();
                ok = tpv::MeteLineaEnMesa(*c.app);
                tiempos.push_back(bench::msDesde(desde));
            }
        };
        const auto crudo = [&](std::vector<double> &tiempos) {
            for (int i = 0; i < kLineasRonda; ++i) {
                const auto desde = bench::Reloj::now();
                benchmark::DoNotOptimize(cruda.inserta());
                tiempos.push_back(bench::msDesde(desde));
            }
        };
        alterna(programa, crudo, delPrograma, delCrudo);
        if (!ok) {
            state.SkipWithError("MeteLineaEnMesa no añadió la línea");
            return;
        }
        publica(state, delPrograma, delCrudo, "linea_p50_ms", engine);
    }
    state.counters["sentencias"] = c.sentencias;
}

// A till on the demo bar with the sales screen of the bar's default table.
struct CajaConPantalla : bench::Puesto {
    explicit CajaConPantalla(Engine engine)
        : Puesto(engine)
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
        tpv::RegistraServiciosPrograma(*app);
        // The screen's load may ask to check the date: not part of a line.
        static_cast<tpv::platform::ScriptedDialogs &>(app->dialogs()).setFailureHandler([](const QString &) {});
        pantalla = std::make_unique<tpv::FrmVentasTactilSuper>(*app);
        pantalla->show();
    }

    void pendiente() { bench::canaPendiente(*app); }

    std::unique_ptr<tpv::FrmVentasTactilSuper> pantalla;
};

void MideLineaConRejilla(benchmark::State &state, Engine engine)
{
    CajaConPantalla c(engine);
    std::unique_ptr<LineaCruda> cruda;
    int enMesa = 0;
    int sentencias = -1;
    std::vector<double> cpu;
    for (auto _ : state) {
        std::vector<double> delPrograma, delCrudo;
        bool ok = true;
        const auto programa = [&](std::vector<double> &tiempos) {
            for (int i = 0; ok && i < kLineasRonda; ++i) {
                if (enMesa == 10) {
                    c.pantalla->FpContado->click();
                    enMesa = 0;
                }
                c.pendiente();
                // The statements of the first table's third line are counted
                // and its insert is the raw side's row.
                const bool graba = enMesa == 2 && sentencias < 0;
                if (graba)
                    bench::empiezaGrabacion();
                timespec a{}, b{};
                clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
                const auto desde = bench::Reloj::now();
                ok = tpv::MeteLineaEnMesa(*c.app);
                tiempos.push_back(bench::msDesde(desde));
                clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
                cpu.push_back((b.tv_sec - a.tv_sec) * 1e3 + (b.tv_nsec - a.tv_nsec) / 1e6);
                if (graba) {
                    auto vistas = bench::terminaGrabacion();
                    sentencias = int(vistas.size());
                    if (qEnvironmentVariableIsSet("TPV_BENCH_SENTENCIAS"))
                        for (const auto &v : vistas)
                            std::fprintf(stderr, "  %s\n", v.texto.constData());
                    for (auto &v : vistas)
                        if (!cruda && v.texto.trimmed().left(6).toUpper() == "INSERT")
                            cruda = std::make_unique<LineaCruda>(engine, c.cadena, std::move(v));
                }
                ++enMesa;
            }
        };
        // The same row into the same table, ten at a time; the program's
        // table gets its own lines back by taking the raw ones out, off the
        // clock, as the program's tables are settled off it.
        const auto crudo = [&](std::vector<double> &tiempos) {
            if (!cruda)
                return;
            for (int mesa = 0; mesa < kLineasRonda / 10; ++mesa) {
                const qint64 antes = cruda->ultimaLinea();
                for (int i = 0; i < 10; ++i) {
                    const auto desde = bench::Reloj::now();
                    benchmark::DoNotOptimize(cruda->inserta());
                    tiempos.push_back(bench::msDesde(desde));
                }
                cruda->borraDesde(antes);
            }
        };
        alterna(programa, crudo, delPrograma, delCrudo);
        if (!ok) {
            state.SkipWithError("MeteLineaEnMesa no añadió la línea");
            return;
        }
        if (!cruda) {
            state.SkipWithError("no se vio ninguna inserción");
            return;
        }
        publica(state, delPrograma, delCrudo, "linea_rejilla_p50_ms", engine);
        state.counters["cpu_p50_ms"] = bench::percentil(cpu, 0.5);
    }
    state.counters["sentencias"] = sentencias;
}

} // namespace

int main(int argc, char **argv)
{
    const auto registra = [] {
        bench::porMotor([](Engine engine) {
            const std::string motor = nombreMotor(engine);
            bench::registraMedida("MeteLineaEnMesa/" + motor, [engine](benchmark::State &s) { MideLinea(s, engine); });
            bench::registraMedida("MeteLineaEnMesa/" + motor + "/rejilla",
                                  [engine](benchmark::State &s) { MideLineaConRejilla(s, engine); });
        });
    };
    return bench::ejecuta(argc, argv, registra, [] {
        cajas[0].reset();
        cajas[1].reset();
    });
}
