// The documents browser over a month of the open period: 50,000 documents
// of four lines each (--documentos=N) over four tills, most of them tickets
// and a fifth invoices. Three presses, each timed from the key to the grid
// drawn: the browser opened on till 1, the till choice "Todas" (every
// document) and the type filter to tickets. Beside each, its raw
// counterpart (the statements the press ran, replayed through the sqlite3
// C API or libpq, every cell read) and the read alone of the rows it shows
// (the browser's one query, replayed raw); and, for "Todas", the program's
// own read of those rows (LeeDocumentosSinCierre). On the same month, the
// closing screen's "Por familias" key: the listing of every till's sales by
// family (ListadoVentasFamilias, as the key runs it before its screen shows
// the lines), beside its statements replayed raw and the one raw read of
// the period's lines in family order. Five rounds, p50 in milliseconds
// (min and max beside it); the program first in each round.
// SQLite runs on an encrypted file; PostgreSQL when PGHOST or PGPORT is set.
//
//   bench_navegador_documentos [--documentos=N] [--benchmark_filter=...]
//   pg_virtualenv -t bench_navegador_documentos
#include "comun.h"
#include "programa.h"
#include "closing/listados_cierre.h"
#include "documents/documentos_sin_cierre.h"
#include "documents/frm_ver_documentos.h"
#include "state/ajustes_caja.h"
#include "support/test_database.h"
#include "ui/touch_button.h"

#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>

namespace {

using tpv::db::Engine;

int kDocumentos = 50000;
constexpr int kLineasPorDocumento = 4;
constexpr int kCajas = 4;
constexpr int kRondas = 5;

using bench::nombreMotor;

using bench::insertaFilas;

// The month: document d on till d % 4 + 1, a day of March for each 1,613
// documents, one in five an invoice ("F"), one in fifty paid by card.
void llenaMes(tpv::test::TestDatabase &base)
{
    base.loadDemoData();
    auto &conn = base.conn();
    tpv::db::Transaction tx(conn);
    for (int c = 2; c <= kCajas; ++c)
        conn.execute(QStringLiteral("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES (?, ?)"),
                     {QString::number(c), QStringLiteral("TPV%1").arg(c)});
    const auto documento = [](int d) { return QStringLiteral("TA%1").arg(d + 1, 13, 10, QChar(u'0')); };
    const int porDia = std::max(1, kDocumentos / 31 + 1);
    insertaFilas(conn,
                 QStringLiteral("INSERT INTO VentasSinZeta (Anio, Base, Cliente, Documento, Fecha, FormaPago, Hora, "
                                "Importe, IVA, Mesa, nComensales, Numero, Operador, Serie, Tipo, Z, Caja, FormaPago1, "
                                "FormaPago2)"),
                 19, kDocumentos, [&](int d) -> QVariantList {
                     const QString forma = d % 50 == 0 ? QStringLiteral("TAR") : QStringLiteral("CON");
                     return {QStringLiteral("24"), 9.09, QStringLiteral("0"), documento(d),
                             QDate(2024, 3, 1).addDays(d / porDia), forma,
                             QTime(8, 0).addSecs((d % porDia) * 30 % 50000), 10.0, 0.91, QStringLiteral("1"), 1,
                             QString::number(d + 1), QStringLiteral("1"), QStringLiteral("A"),
                             d % 5 == 0 ? QStringLiteral("F") : QStringLiteral("T"), 0, QString::number(d % kCajas + 1),
                             forma, forma};
                 });
    insertaFilas(conn,
                 QStringLiteral("INSERT INTO LineasVentasSinZeta (Cantidad, CodigoArticulo, CodigoFamilia, Descripcion, "
                                "Documento, Linea, Numerico, Operador, PUnitario, TipoArticulo, IvaArticulo, Caja, Z)"),
                 13, kDocumentos * kLineasPorDocumento, [&](int n) -> QVariantList {
                     const int d = n / kLineasPorDocumento;
                     return {1.0, QStringLiteral("0101"), QStringLiteral("01"), QStringLiteral("Caña"), documento(d),
                             n % kLineasPorDocumento + 1, 2.5, QStringLiteral("1"), 2.5, QStringLiteral("N"), 10.0,
                             QString::number(d % kCajas + 1), 0};
                 });
    tx.commit();
}

struct Mes : bench::Puesto {
    explicit Mes(Engine engine)
        : Puesto(engine)
    {
        llenaMes(base);
        if (engine == Engine::PostgreSQL)
            base.conn().execute(QStringLiteral("ANALYZE"));
        cadena = cadenaDe(engine);
        bench::preparaGrabacion();
        app = bench::abreCaja(carpeta.path(), registro.path(), cadena);
        bench::preparaVenta(*app, QStringLiteral("1"), QStringLiteral("1"));
    }

};

enum Paso { Abre, Caja, Filtro, Familias, NumPasos };
const char *const kPasos[NumPasos] = {"abre", "caja", "filtro", "familias"};

// The browser's own read among a press's statements: the one that joins the
// lines to their documents.
bool esLectura(const bench::SentenciaCruda &s)
{
    return s.consulta && s.texto.contains("FROM LineasVentasSinZeta, VentasSinZeta");
}

void MideNavegador(benchmark::State &state, Engine engine)
{
    Mes m(engine);
    const auto cs = tpv::db::ConnectionString::parse(m.cadena);
    std::unique_ptr<bench::SqliteCrudo> sqlite;
    std::unique_ptr<bench::PgCrudo> pg;
    if (engine == Engine::SQLite)
        sqlite = std::make_unique<bench::SqliteCrudo>(cs.path(), cs.password());
    else
        pg = std::make_unique<bench::PgCrudo>(m.cadena);
    const auto crudo = [&](const bench::SentenciaCruda &s) { return sqlite ? sqlite->ejecuta(s) : pg->ejecuta(s); };

    std::vector<double> programa[NumPasos], todo[NumPasos], lectura[NumPasos], leePrograma;
    int filas[NumPasos] = {};
    for (auto _ : state) {
        for (int r = 0; r < kRondas; ++r) {
            std::vector<bench::SentenciaCruda> vistas[NumPasos];
            const auto mide = [&](Paso p, const std::function<void()> &pulsa, tpv::FrmVerDocumentos *&b) {
                bench::empiezaGrabacion();
                const auto desde = bench::Reloj::now();
                pulsa();
                benchmark::DoNotOptimize(b->grab());
                programa[p].push_back(bench::msDesde(desde));
                vistas[p] = bench::terminaGrabacion();
                filas[p] = b->MshVerDatos->rowCount() - 1;
            };
            tpv::FrmVerDocumentos *b = nullptr;
            std::unique_ptr<tpv::FrmVerDocumentos> guarda;
            mide(Abre, [&] {
                guarda = std::make_unique<tpv::FrmVerDocumentos>(*m.app);
                b = guarda.get();
                b->show();
            }, b);
            mide(Caja, [&] {
                b->Cajas->setCurrentIndex(0);
                b->EligeCaja(0);
            }, b);
            // From invoices to tickets: the filter that shows most rows.
            b->SonicClickUltra1->setProperty("tag", QStringLiteral("A"));
            mide(Filtro, [&] { b->CambiaFiltroTipo(); }, b);
            guarda.reset();
            {
                bench::empiezaGrabacion();
                const auto desde = bench::Reloj::now();
                const QStringList listado = tpv::ListadoVentasFamilias(*m.app, QStringLiteral("T"), false);
                programa[Familias].push_back(bench::msDesde(desde));
                vistas[Familias] = bench::terminaGrabacion();
                filas[Familias] = int(listado.size());
            }
            {
                const auto desde = bench::Reloj::now();
                benchmark::DoNotOptimize(tpv::LeeDocumentosSinCierre(*m.app, QStringLiteral("TODAS"), QString()));
                leePrograma.push_back(bench::msDesde(desde));
            }
            for (int p = 0; p < NumPasos; ++p) {
                auto desde = bench::Reloj::now();
                for (const auto &s : vistas[p])
                    benchmark::DoNotOptimize(crudo(s));
                todo[p].push_back(bench::msDesde(desde));
                desde = bench::Reloj::now();
                for (const auto &s : vistas[p])
                    if (esLectura(s))
                        benchmark::DoNotOptimize(crudo(s));
                lectura[p].push_back(bench::msDesde(desde));
            }
        }
        double total = 0;
        for (int p = 0; p < NumPasos; ++p) {
            const double p50 = bench::percentil(programa[p], 0.5);
            const double p50Crudo = bench::percentil(todo[p], 0.5);
            const double p50Lectura = bench::percentil(lectura[p], 0.5);
            total += p50;
            const std::string clave =
                p == Familias ? std::string("familias_ms") : std::string("navegador_") + kPasos[p] + "_ms";
            state.counters[std::string(kPasos[p]) + "_ms"] = p50;
            state.counters[std::string(kPasos[p]) + "_ms_crudo"] = p50Crudo;
            state.counters[std::string(kPasos[p]) + "_ms_lectura"] = p50Lectura;
            state.counters[std::string(kPasos[p]) + "_filas"] = filas[p];
            bench::cifras(clave + "." + nombreMotor(engine), programa[p]);
            bench::cifras(clave + ".crudo." + nombreMotor(engine), todo[p]);
            bench::cifras(clave + ".lectura." + nombreMotor(engine), lectura[p]);
        }
        const double p50Lee = bench::percentil(leePrograma, 0.5);
        state.counters["lee_programa_ms"] = p50Lee;
        bench::cifra(std::string("navegador_caja_ms.programa.") + nombreMotor(engine), p50Lee);
        state.SetIterationTime(total / 1000.0);
        if (filas[Familias] < 4)
            std::fprintf(stderr, "el listado por familias salió vacío\n");
    }
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--documentos=")))
            kDocumentos = std::max(10, arg.mid(13).toInt());
    }
    return bench::ejecuta(argc, argv, [] {
        bench::porMotor([](Engine engine) {
            bench::registraMedida(std::string("NavegadorDocumentos/") + nombreMotor(engine),
                                  [engine](benchmark::State &s) { MideNavegador(s, engine); });
        });
    });
}
