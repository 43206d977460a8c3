// A barcode scanned at a shop of 200,000 articles (--articulos=N): the code
// looked up as the sales screen looks it up (VerificaEtiquetaPeso, from the
// scanned text to the article's record), p50 in milliseconds, beside its
// raw counterpart (the statements the program ran for that code, replayed
// through the sqlite3 C API or libpq) and the best form of the look-up (one
// prepared, indexed look-up of the barcode column that holds it). The screen's
// scan is set beside its own best form: that look-up and the INSERT of the
// line the screen stores for it, replayed. The
// barcodes lie in all six barcode columns, a tenth of them stored with
// leading zeros and scanned without. The sides take turns, a hundred
// scans each, for ten rounds; the statements the raw side replays are
// recorded off the clock, in a second scan of the same codes.
// A fourth side scans into the sales screen (shown offscreen, on the demo
// bar's default table of a till of its own, its catalogue read as a start
// reads it): the code typed into the code box and Intro, until the line is
// in the grid and the screen repainted; every tenth scan the quick cash key
// settles the table, off the clock. Beside it, the same scans in the
// thread's CPU time.
// SQLite runs on an encrypted file; PostgreSQL when PGHOST or PGPORT is set.
//
//   bench_escaneo [--articulos=N] [--benchmark_filter=...]
//   pg_virtualenv -t bench_escaneo
#include "comun.h"
#include "programa.h"
#include "printing/cola_impresion.h"
#include "sales/etiqueta_peso.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/servicios_programa.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_pantalla_ventas.h"
#include "support/test_database.h"
#include "ui/touch_button.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>

#include <functional>
#include <random>
#include <ctime>

namespace {

using tpv::db::Engine;

int kArticulos = 200000;
constexpr int kRondas = 10;
constexpr int kEscaneosRonda = 100;

using bench::nombreMotor;

double cpuHiloMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The barcode of article i as the scanner reads it, the column that holds
// it (0 to 5) and the text stored there.
QString escaneado(int i) { return QString::number(8400000000000LL + i); }
int columna(int i) { return i % 6; }
QString guardado(int i) { return i % 10 == 0 ? QStringLiteral("00") + escaneado(i) : escaneado(i); }

void llenaTienda(tpv::db::Connection &conn)
{
    constexpr int kPorSentencia = 90;  // ten values a row, under SQLite's 999
    const QString cabecera = QStringLiteral(
        "INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1, CodigoBarras, CodigoBarras2, "
        "CodigoBarras3, CodigoBarras4, CodigoBarras5, CodigoBarras6) VALUES ");
    const QString marcas = u'(' + QStringList(10, QStringLiteral("?")).join(u',') + u')';
    conn.execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil) VALUES ('TIE', 'Tienda', 'TIENDA')"));
    tpv::db::Transaction tx(conn);
    for (int desde = 0; desde < kArticulos; desde += kPorSentencia) {
        QStringList valores;
        QVariantList params;
        for (int i = desde; i < std::min(kArticulos, desde + kPorSentencia); ++i) {
            valores << marcas;
            params << QStringLiteral("T%1").arg(i, 6, 10, QChar(u'0')) << QStringLiteral("TIE")
                   << QStringLiteral("Artículo %1").arg(i) << 1.0 + (i % 500) / 10.0;
            for (int c = 0; c < 6; ++c)
                params << (c == columna(i) ? guardado(i) : QStringLiteral("0"));
        }
        conn.execute(cabecera + valores.join(u','), params);
    }
    tx.commit();
}

struct Tienda : bench::Puesto {
    explicit Tienda(Engine engine)
        : Puesto(engine), engine(engine)
    {
        // The bar, its tables and payment ways, for the sales screen.
        base.loadDemoData();
        llenaTienda(base.conn());
        if (engine == Engine::PostgreSQL)
            base.conn().execute(QStringLiteral("ANALYZE MaestroArticulos"));
        cadena = cadenaDe(engine);
        bench::preparaGrabacion();
        app = bench::abreCaja(carpeta.path(), registro.path(), cadena);
        caja = bench::abreCaja(carpetaCaja.path(), registroCaja.path(), cadena);
        caja->state<tpv::AjustesConexion>().EsSqlServer = engine == Engine::PostgreSQL;
        caja->state<tpv::AjustesCaja>().MesaDefectoBarra = true;
        caja->state<tpv::AjustesPantallaVentas>().BotonContado = true;
        bench::preparaVenta(*caja, QStringLiteral("1"), QStringLiteral("20"));
        tpv::RegistraServiciosPrograma(*caja);
        caja->state<tpv::ColaImpresion>().Diferida = true;
        // The screen's load may ask to check the date: not part of a scan.
        static_cast<tpv::platform::ScriptedDialogs &>(caja->dialogs()).setFailureHandler([](const QString &) {});
        pantalla = std::make_unique<tpv::FrmVentasTactilSuper>(*caja);
        pantalla->show();
        QCoreApplication::processEvents();
        capturaInsercion();
    }

    void escanea(const QString &codigo)
    {
        QTest::keyClicks(pantalla->TxtCodigo, codigo);
        QTest::keyClick(pantalla->TxtCodigo, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    void cobra()
    {
        pantalla->FpContado->click();
        tpv::VaciaColaImpresion(*caja);
        QCoreApplication::processEvents();
    }

    // The INSERT of a scanned line's row, as the screen hands it to the
    // engine: the second line of a table (the first opens it), off the clock.
    void capturaInsercion()
    {
        escanea(escaneado(1));
        bench::empiezaGrabacion();
        escanea(escaneado(2));
        auto vistas = bench::terminaGrabacion();
        if (qEnvironmentVariableIsSet("TPV_BENCH_SENTENCIAS"))
            for (const auto &v : vistas)
                std::fprintf(stderr, "  %s\n", v.texto.constData());
        for (auto &v : vistas) {
            if (v.texto.trimmed().left(6).toUpper() == "INSERT") {
                insercion = std::move(v);
                break;
            }
        }
        cobra();
        const QByteArray texto = insercion.texto.simplified();
        const qsizetype desde = texto.toUpper().indexOf("INSERT INTO ") + 12;
        tablaLineas = texto.mid(desde, texto.indexOf(' ', desde) - desde);
    }

    qsizetype lineasEnPantalla() { return caja->state<tpv::EstadoVenta>().LineasTicket.size(); }

    Engine engine;
    QTemporaryDir carpetaCaja;
    QTemporaryDir registroCaja;
    std::unique_ptr<tpv::App> caja;
    std::unique_ptr<tpv::FrmVentasTactilSuper> pantalla;
    bench::SentenciaCruda insercion;
    QByteArray tablaLineas;
};

// The best form: the barcode's own column, prepared once, one bound value.
bench::SentenciaCruda mejorForma(Engine engine, int i)
{
    static const char *const columnas[] = {"CodigoBarras", "CodigoBarras2", "CodigoBarras3",
                                           "CodigoBarras4", "CodigoBarras5", "CodigoBarras6"};
    bench::SentenciaCruda s;
    s.texto = QByteArray("SELECT * FROM MaestroArticulos WHERE ") + columnas[columna(i)]
              + (engine == Engine::PostgreSQL ? " = $1" : " = ?");
    s.consulta = true;
    s.valores.push_back({bench::ValorCrudo::Texto, guardado(i).toUtf8()});
    return s;
}

void MideEscaneo(benchmark::State &state, Engine engine)
{
    Tienda t(engine);
    const auto cs = tpv::db::ConnectionString::parse(t.cadena);
    std::unique_ptr<bench::SqliteCrudo> sqlite;
    std::unique_ptr<bench::PgCrudo> pg;
    if (engine == Engine::SQLite)
        sqlite = std::make_unique<bench::SqliteCrudo>(cs.path(), cs.password());
    else
        pg = std::make_unique<bench::PgCrudo>(t.cadena);
    const auto crudo = [&](const bench::SentenciaCruda &s) { return sqlite ? sqlite->ejecuta(s) : pg->ejecuta(s); };

    if (t.tablaLineas.isEmpty()) {
        state.SkipWithError("el escaneo en la pantalla no guardó su línea");
        return;
    }
    const auto ultimaLinea = [&] {
        bench::SentenciaCruda s;
        s.texto = "SELECT COALESCE(MAX(nlinea), 0) FROM " + t.tablaLineas;
        s.consulta = true;
        return qint64(crudo(s));
    };
    const auto borraDesde = [&](qint64 nlinea) {
        const QByteArray sql = "DELETE FROM " + t.tablaLineas + " WHERE nlinea > " + QByteArray::number(nlinea);
        if (sqlite)
            sqlite->ejecutaTexto(sql.constData());
        else
            PQclear(PQexec(pg->conn(), sql.constData()));
    };

    std::mt19937 azar(20240305);
    std::uniform_int_distribution<int> articulo(0, kArticulos - 1);
    bool ok = true;
    int sentencias = 0;
    for (auto _ : state) {
        std::vector<double> delPrograma, delCrudo, busqueda, mejor, dePantalla, cpuPantalla;
        // Each round's p50 of the five sides, for their least and greatest.
        std::vector<double> rondaPrograma, rondaCrudo, rondaBusqueda, rondaMejor, rondaPantalla;
        std::vector<std::vector<bench::SentenciaCruda>> vistas;
        std::vector<int> escaneos;
        const auto programa = [&] {
            for (int n = 0; ok && n < kEscaneosRonda; ++n) {
                const int i = articulo(azar);
                QString codigo = escaneado(i);
                const auto desde = bench::Reloj::now();
                const tpv::DatosArticulo a = tpv::VerificaEtiquetaPeso(*t.app, codigo);
                delPrograma.push_back(bench::msDesde(desde));
                escaneos.push_back(i);
                ok = a.Codigo == QStringLiteral("T%1").arg(i, 6, 10, QChar(u'0'));
            }
        };
        const auto enPantalla = [&] {
            for (int n = 0; ok && n < kEscaneosRonda; ++n) {
                const int i = articulo(azar);
                const qsizetype antes = t.lineasEnPantalla();
                const double cpuAntes = cpuHiloMs();
                const auto desde = bench::Reloj::now();
                t.escanea(escaneado(i));
                dePantalla.push_back(bench::msDesde(desde));
                cpuPantalla.push_back(cpuHiloMs() - cpuAntes);
                ok = t.lineasEnPantalla() == antes + 1;
                if (!ok)
                    std::fprintf(stderr, "%s: el código %s no puso su línea en la pantalla\n", nombreMotor(engine),
                                 qPrintable(escaneado(i)));
                if (n % 10 == 9)
                    t.cobra();
            }
        };
        // The statements of each scan, recorded off the clock in a scan of
        // its own: taking a statement's text with its values costs about a
        // fifth of a scan, which is the recording's and not the program's.
        const auto graba = [&] {
            for (int i : escaneos) {
                QString codigo = escaneado(i);
                bench::empiezaGrabacion();
                benchmark::DoNotOptimize(tpv::VerificaEtiquetaPeso(*t.app, codigo));
                vistas.push_back(bench::terminaGrabacion());
                sentencias = int(vistas.back().size());
            }
        };
        const auto replay = [&] {
            for (const auto &v : vistas) {
                const auto desde = bench::Reloj::now();
                for (const auto &s : v)
                    benchmark::DoNotOptimize(crudo(s));
                delCrudo.push_back(bench::msDesde(desde));
            }
            vistas.clear();
            // The look-up's best form: the indexed look-up alone.
            for (int i : escaneos) {
                const bench::SentenciaCruda s = mejorForma(engine, i);
                const auto desde = bench::Reloj::now();
                benchmark::DoNotOptimize(crudo(s));
                busqueda.push_back(bench::msDesde(desde));
            }
            // The screen's best form stores the line too: the look-up and the line's
            // INSERT; its rows are taken out again off the clock, so the
            // screen's table settles its own lines only.
            const qint64 antes = ultimaLinea();
            for (int i : escaneos) {
                const bench::SentenciaCruda s = mejorForma(engine, i);
                const auto desde = bench::Reloj::now();
                benchmark::DoNotOptimize(crudo(s));
                benchmark::DoNotOptimize(crudo(t.insercion));
                mejor.push_back(bench::msDesde(desde));
            }
            borraDesde(antes);
            escaneos.clear();
        };
        // The program first in every round: the raw side replays what it ran.
        for (int r = 0; ok && r < kRondas; ++r) {
            const size_t desde = delPrograma.size();
            const size_t desdePantalla = dePantalla.size();
            programa();
            graba();
            replay();
            enPantalla();
            const auto p50Ronda = [desde](const std::vector<double> &v) {
                return bench::percentil(std::vector<double>(v.begin() + std::ptrdiff_t(desde), v.end()), 0.5);
            };
            rondaPrograma.push_back(p50Ronda(delPrograma));
            rondaCrudo.push_back(p50Ronda(delCrudo));
            rondaBusqueda.push_back(p50Ronda(busqueda));
            rondaMejor.push_back(p50Ronda(mejor));
            rondaPantalla.push_back(bench::percentil(
                std::vector<double>(dePantalla.begin() + std::ptrdiff_t(desdePantalla), dePantalla.end()), 0.5));
        }
        if (!ok) {
            state.SkipWithError("el código escaneado no dio su artículo o su línea");
            return;
        }
        const double p50 = bench::percentil(delPrograma, 0.5);
        const double p50Crudo = bench::percentil(delCrudo, 0.5);
        const double p50Busqueda = bench::percentil(busqueda, 0.5);
        const double p50Mejor = bench::percentil(mejor, 0.5);
        state.SetIterationTime(p50 / 1000.0);
        state.counters["p50_ms"] = p50;
        state.counters["p50_ms_crudo"] = p50Crudo;
        state.counters["p50_ms_busqueda"] = p50Busqueda;
        state.counters["p50_ms_mejor"] = p50Mejor;
        state.counters["sobre_busqueda"] = p50Busqueda > 0 ? p50 / p50Busqueda : 0;
        const std::string clave = "escaneo_" + std::to_string(kArticulos / 1000) + "k_p50_ms";
        // The p50 over every scan; beside it the rounds' least and greatest p50.
        const auto publica = [&](const std::string &k, double p50Todos, const std::vector<double> &rondas) {
            bench::cifra(k, p50Todos);
            bench::cifra(k + ".min", *std::min_element(rondas.begin(), rondas.end()));
            bench::cifra(k + ".max", *std::max_element(rondas.begin(), rondas.end()));
            bench::cifra(k + ".n", double(rondas.size()));
        };
        publica(clave + "." + nombreMotor(engine), p50, rondaPrograma);
        publica(clave + ".crudo." + nombreMotor(engine), p50Crudo, rondaCrudo);
        publica(clave + ".busqueda." + nombreMotor(engine), p50Busqueda, rondaBusqueda);
        publica(clave + ".mejor." + nombreMotor(engine), p50Mejor, rondaMejor);
        publica(clave + ".pantalla." + nombreMotor(engine), bench::percentil(dePantalla, 0.5), rondaPantalla);
        state.counters["p50_ms_pantalla"] = bench::percentil(dePantalla, 0.5);
        // The screen's scan in this thread's CPU: what the till itself does,
        // without the waits for the disk or the server.
        bench::cifra(clave + ".pantalla_cpu." + nombreMotor(engine), bench::percentil(cpuPantalla, 0.5));
        state.counters["cpu_p50_ms_pantalla"] = bench::percentil(cpuPantalla, 0.5);
    }
    state.counters["sentencias"] = sentencias;
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--articulos=")))
            kArticulos = std::max(10, arg.mid(12).toInt());
    }
    return bench::ejecuta(argc, argv, [] {
        bench::porMotor([](Engine engine) {
            bench::registraMedida(std::string("Escaneo/") + nombreMotor(engine),
                                  [engine](benchmark::State &s) { MideEscaneo(s, engine); });
        });
    });
}
