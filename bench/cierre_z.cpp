// The Z closing of a busy day: 500, 5,000 and 20,000 documents of ten lines each
// over 2,000 articles (300 of them recipes, some holding other recipes),
// returns among them, articles in four warehouses and the default one, on
// SQLite (an encrypted file, as the tills keep it) and, when PGHOST or
// PGPORT is set, on PostgreSQL. Each closing runs on a fresh copy of
// the day (RealizaCierreCaja: report, stamps, stock by recipe, copy to the
// history), five times (three at 20,000). On SQLite also the 500-document day
// after a year of such days of another till in the history tables, three
// times. Beside each, its raw counterpart: the same
// day's moves written set-based by hand in one transaction through the
// sqlite3 C API or libpq (stamps, the stock lowered by the lines and the
// recipes' components grouped by article and warehouse, the totals, the
// copy to the history and the removal).
//
//   bench_cierre_z [--benchmark_filter=...]
//   pg_virtualenv -t bench_cierre_z
#include "comun.h"
#include "programa.h"
#include "closing/cierre_z.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "startup/parametros_globales.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "support/test_database.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using tpv::db::Engine;

constexpr int kArticulos = 2000;
constexpr int kRecetas = 300;  // the last ones of the catalogue
constexpr int kLineasPorDocumento = 10;
constexpr int kVeces = 5;        // closings of each size
constexpr int kVecesGrande = 3;  // of the 20,000-document day, whose copy takes longest to write
const char *const kAlmacenes[] = {"CENTRAL", "BARRA", "COCINA", "CAMARA"};

using bench::nombreMotor;

QString codigo(int i) { return QStringLiteral("Z%1").arg(i + 1, 4, 10, QChar(u'0')); }

// A fixed pseudo-random sequence, so every run sells the same day.
struct Azar {
    quint32 s = 12345;
    int operator()(int n)
    {
        s = s * 1103515245u + 12345u;
        return int((s >> 8) % quint32(n));
    }
};

using bench::insertaFilas;

// The catalogue, the recipes, the stock and the open period of till 1.
void llenaDia(tpv::test::TestDatabase &base, int documentos)
{
    base.loadDemoData();
    auto &conn = base.conn();
    tpv::db::Transaction tx(conn);
    const int simples = kArticulos - kRecetas;
    insertaFilas(conn,
                 QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1, IVAarticulo, "
                                "TipoArticulo, Almacen, Stock)"),
                 8, kArticulos, [&](int i) -> QVariantList {
                     // One article in ten without warehouse: the default one.
                     const QVariant almacen = i % 10 == 0 ? QVariant(QMetaType(QMetaType::QString))
                                                          : QVariant(QString::fromUtf8(kAlmacenes[i % 4]));
                     return {codigo(i), QStringLiteral("01"), QStringLiteral("Artículo %1").arg(i + 1), 2.5, 10.0,
                             QStringLiteral("N"), almacen, 0.0};
                 });
    insertaFilas(conn, QStringLiteral("INSERT INTO Escandallos (Codigo, Descripcion)"), 2, kRecetas,
                 [&](int i) -> QVariantList { return {codigo(simples + i), QStringLiteral("Receta %1").arg(i + 1)}; });
    // Three components each; one recipe in six holds an earlier recipe.
    Azar azar;
    insertaFilas(conn, QStringLiteral("INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad)"), 3,
                 kRecetas * 3, [&](int i) -> QVariantList {
                     const int receta = i / 3;
                     const bool anidada = receta > 0 && receta % 6 == 0 && i % 3 == 0;
                     const int componente = anidada ? simples + azar(receta) : azar(simples);
                     return {codigo(simples + receta), codigo(componente), 0.25 * (1 + azar(4))};
                 });
    // Most plain articles have a row in their warehouse; one in seven none yet.
    QList<int> conFila;
    for (int i = 0; i < simples; ++i)
        if (i % 7 != 0)
            conFila << i;
    insertaFilas(conn, QStringLiteral("INSERT INTO AlmacenProductos (CodigoAlmacen, CodigoProducto, Stock)"), 3,
                 int(conFila.size()), [&](int k) -> QVariantList {
                     const int i = conFila[k];
                     return {QString::fromUtf8(i % 10 == 0 ? "CENTRAL" : kAlmacenes[i % 4]), codigo(i), 1000.0};
                 });
    const auto documento = [](int d) { return QStringLiteral("TA%1").arg(d + 1, 13, 10, QChar(u'0')); };
    // The lines first, so that each document's stored totals are its lines
    // as the till stores them: the lines without VAT, the header's base
    // their sum and its VAT 10 % of it. A document whose lines do not add up
    // to its amount is logged by the closing as a line missing; a real day
    // has none.
    struct Linea {
        int articulo;
        double cantidad;
    };
    std::vector<Linea> lineas;
    lineas.reserve(size_t(documentos) * kLineasPorDocumento);
    for (int n = 0; n < documentos * kLineasPorDocumento; ++n) {
        const int articulo = azar(kArticulos);
        // One line in twenty is a return.
        const double cantidad = azar(20) == 0 ? -1.0 : double(1 + azar(3));
        lineas.push_back({articulo, cantidad});
    }
    const auto centimos = [](double euros) { return qlonglong(std::llround(euros * 100)); };
    insertaFilas(conn,
                 QStringLiteral("INSERT INTO VentasSinZeta (Anio, Base, Cliente, Documento, Fecha, FormaPago, Hora, "
                                "Importe, IVA, Mesa, nComensales, Numero, Operador, Serie, Tipo, Z, Caja, FormaPago1, "
                                "FormaPago2)"),
                 19, documentos, [&](int d) -> QVariantList {
                     qlonglong base = 0;
                     for (int k = 0; k < kLineasPorDocumento; ++k)
                         base += centimos(2.5 * lineas[size_t(d * kLineasPorDocumento + k)].cantidad);
                     const qlonglong iva = centimos(double(base) / 100 * 10 / 100);
                     return {QStringLiteral("24"), double(base) / 100, QStringLiteral("0"), documento(d), QDate(2024, 3, 5),
                             QStringLiteral("CON"), QTime(9, 0).addSecs(d % 30000), double(base + iva) / 100,
                             double(iva) / 100, QStringLiteral("1"), 1, QString::number(d + 1), QStringLiteral("1"),
                             QStringLiteral("A"), QStringLiteral("T"), 0, QStringLiteral("1"), QStringLiteral("CON"),
                             QStringLiteral("CON")};
                 });
    insertaFilas(conn,
                 QStringLiteral("INSERT INTO LineasVentasSinZeta (Cantidad, CodigoArticulo, CodigoFamilia, Descripcion, "
                                "Documento, Linea, Numerico, Operador, PUnitario, TipoArticulo, IvaArticulo, Caja, Z)"),
                 13, documentos * kLineasPorDocumento, [&](int n) -> QVariantList {
                     const Linea &l = lineas[size_t(n)];
                     return {l.cantidad,          codigo(l.articulo),   QStringLiteral("01"),
                             QStringLiteral("Artículo"), documento(n / kLineasPorDocumento),
                             n % kLineasPorDocumento + 1, 2.5 * l.cantidad, QStringLiteral("1"), 2.5,
                             QStringLiteral("N"), 10.0, QStringLiteral("1"), 0};
                 });
    tx.commit();
}

// A year of closed days of another till (kDiasHistoria days of
// `documentos` documents each, ten lines a document) in the history tables,
// written set-based: the indexes the closing's copy keeps up as they are
// after a year. Desktop engine only.
constexpr int kDiasHistoria = 365;

void llenaHistoria(tpv::test::TestDatabase &base, int documentos)
{
    auto &conn = base.conn();
    tpv::db::Transaction tx(conn);
    const int total = documentos * kDiasHistoria;
    conn.execute(QStringLiteral("INSERT INTO Ventas (Anio, Base, Caja, Cliente, Documento, Fecha, FormaPago, Hora, "
                                "Importe, IVA, Mesa, nComensales, Numero, Operador, Serie, Tipo, Z, FormaPago1, "
                                "FormaPago2) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                                "WHERE i < ?) SELECT '23', 22.73, '2', '0', printf('TH%013d', i + 1), "
                                "date('2023-03-05', '+' || (i / ?) || ' days'), 'CON', '10:00:00', 25.0, 2.27, '1', "
                                "1, i + 1, '1', 'H', 'T', 1 + i / ?, 'CON', 'CON' FROM n"),
                 {total - 1, documentos, documentos});
    conn.execute(QStringLiteral("INSERT INTO LineasVentas (Caja, Cantidad, CodigoArticulo, CodigoFamilia, Descripcion, "
                                "Documento, IvaArticulo, Linea, Numerico, Operador, PUnitario, TipoArticulo, Z) "
                                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                "SELECT '2', 1, printf('Z%04d', 1 + (i * 7919) % ?), '01', 'Artículo', "
                                "printf('TH%013d', i / ? + 1), 10, i % ? + 1, 2.5, '1', 2.5, 'N', 1 + i / ? FROM n"),
                 {total * kLineasPorDocumento - 1, kArticulos, kLineasPorDocumento, kLineasPorDocumento,
                  documentos * kLineasPorDocumento});
    tx.commit();
}

// A fresh database holding the day (after a year of history when
// `historia`), and the connection string a till opens.
struct Dia : bench::Puesto {
    Dia(Engine engine, int documentos, bool historia = false)
        : Puesto(engine)
    {
        llenaDia(base, documentos);
        if (historia)
            llenaHistoria(base, documentos);
        // By the end of a real day the server's autovacuum has analysed the
        // tables that grew; a freshly filled database has no statistics yet.
        if (engine == Engine::PostgreSQL)
            base.conn().execute(QStringLiteral("ANALYZE"));
        cadena = cadenaDe(engine);
    }
};

// The same day's moves, set-based by hand, in one transaction; the lines
// take the number as they are copied, as the program's closing does.
const char *const kMovimientosCrudos[] = {
    "UPDATE VentasSinZeta SET Z = 1 WHERE Z = 0 AND Caja = '1'",
    // The day's quantities by sold article, then the moves by article and
    // warehouse: plain articles and each recipe's components, one level and two.
    "CREATE TEMP TABLE vendidos AS SELECT CodigoArticulo AS Codigo, SUM(Cantidad) AS Cantidad "
    "FROM LineasVentasSinZeta WHERE Z = 0 AND Documento IN "
    "(SELECT Documento FROM VentasSinZeta WHERE Caja = '1' AND Z = 1) GROUP BY CodigoArticulo",
    "CREATE TEMP TABLE movimientos AS SELECT Almacen, Codigo, SUM(Cantidad) AS Cantidad FROM ("
    " SELECT COALESCE(a.Almacen, 'CENTRAL') AS Almacen, a.Codigo, v.Cantidad FROM vendidos v"
    "  JOIN MaestroArticulos a ON a.Codigo = v.Codigo"
    "  WHERE NOT EXISTS (SELECT 1 FROM Escandallos e WHERE e.Codigo = v.Codigo)"
    " UNION ALL"
    " SELECT COALESCE(a.Almacen, 'CENTRAL'), a.Codigo, v.Cantidad * e.Cantidad FROM vendidos v"
    "  JOIN LineasEscandallos e ON e.CodigoEscandallo = v.Codigo"
    "  JOIN MaestroArticulos a ON a.Codigo = e.Codigo"
    " UNION ALL"
    " SELECT COALESCE(a.Almacen, 'CENTRAL'), a.Codigo, v.Cantidad * e.Cantidad * f.Cantidad FROM vendidos v"
    "  JOIN LineasEscandallos e ON e.CodigoEscandallo = v.Codigo"
    "  JOIN LineasEscandallos f ON f.CodigoEscandallo = e.Codigo"
    "  JOIN MaestroArticulos a ON a.Codigo = f.Codigo) AS m GROUP BY Almacen, Codigo",
    "CREATE INDEX ix_movimientos ON movimientos (Codigo, Almacen)",
    "INSERT INTO AlmacenProductos (CodigoAlmacen, CodigoProducto, Stock) SELECT m.Almacen, m.Codigo, 0 "
    "FROM movimientos m WHERE NOT EXISTS (SELECT 1 FROM AlmacenProductos p "
    "WHERE p.CodigoProducto = m.Codigo AND p.CodigoAlmacen = m.Almacen)",
    "UPDATE AlmacenProductos SET Stock = Stock - (SELECT m.Cantidad FROM movimientos m "
    "WHERE m.Codigo = AlmacenProductos.CodigoProducto AND m.Almacen = AlmacenProductos.CodigoAlmacen) "
    "WHERE EXISTS (SELECT 1 FROM movimientos m WHERE m.Codigo = AlmacenProductos.CodigoProducto "
    "AND m.Almacen = AlmacenProductos.CodigoAlmacen)",
    "UPDATE MaestroArticulos SET Stock = (SELECT SUM(p.Stock) FROM AlmacenProductos p "
    "WHERE p.CodigoProducto = MaestroArticulos.Codigo) WHERE Codigo IN (SELECT Codigo FROM movimientos)",
    "INSERT INTO Ventas (Anio, Base, Caja, Cliente, CodImpresion, Descuento, Devido, DiaInicio, Documento, "
    "DocumentoAnula, Fecha, FormaPago, FormaPago1, FormaPago2, Hora, HoraInicio, Importe, Importe1, Importe2, "
    "ImporteDescuento, IVA, Marcado, Mesa, nComensales, Numero, NumImpresion, Operador, Procesado, Serie, "
    "Tipo, Z, EstoyAnulado) SELECT Anio, Base, Caja, Cliente, CodImpresion, Descuento, Devido, DiaInicio, "
    "Documento, DocumentoAnula, Fecha, FormaPago, FormaPago1, FormaPago2, Hora, HoraInicio, Importe, "
    "Importe1, Importe2, ImporteDescuento, IVA, Marcado, Mesa, nComensales, Numero, NumImpresion, Operador, "
    "Procesado, Serie, Tipo, Z, EstoyAnulado FROM VentasSinZeta WHERE Caja = '1' AND Z = 1",
    "INSERT INTO LineasVentas (Caja, Cantidad, CodigoArticulo, CodigoFamilia, Descripcion, Documento, "
    "IvaArticulo, Linea, Numerico, Operador, PUnitario, TipoArticulo, Z, Recargo, RecargoImporte, "
    "Observaciones) SELECT Caja, Cantidad, CodigoArticulo, CodigoFamilia, Descripcion, Documento, "
    "IvaArticulo, Linea, Numerico, Operador, PUnitario, TipoArticulo, 1, Recargo, RecargoImporte, "
    "COALESCE(Observaciones, '') FROM LineasVentasSinZeta WHERE Z = 0 AND Documento IN "
    "(SELECT Documento FROM VentasSinZeta WHERE Caja = '1' AND Z = 1)",
    "DELETE FROM LineasVentasSinZeta WHERE Z = 0 AND Documento IN "
    "(SELECT Documento FROM VentasSinZeta WHERE Caja = '1' AND Z = 1)",
    "DELETE FROM VentasSinZeta WHERE Caja = '1' AND Z = 1",
    "INSERT INTO Zetas (nCaja, Z) VALUES ('1', 1)",
    "DROP TABLE movimientos",
    "DROP TABLE vendidos",
};

double cierraCrudo(Engine engine, const QString &cadena)
{
    const auto desde = bench::Reloj::now();
    if (engine == Engine::SQLite) {
        const auto cs = tpv::db::ConnectionString::parse(cadena);
        bench::SqliteCrudo crudo(cs.path(), cs.password());
        // The page cache the program's closing uses.
        crudo.ejecutaTexto("PRAGMA cache_size = -32768");
        crudo.ejecutaTexto("BEGIN");
        for (const char *sql : kMovimientosCrudos)
            crudo.ejecutaTexto(sql);
        crudo.ejecutaTexto("COMMIT");
    } else {
        bench::PgCrudo crudo(cadena);
        const auto corre = [&](const char *sql) {
            PGresult *r = PQexec(crudo.conn(), sql);
            if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
                std::fprintf(stderr, "crudo: %s", PQresultErrorMessage(r));
            PQclear(r);
        };
        corre("BEGIN");
        for (const char *sql : kMovimientosCrudos)
            corre(sql);
        corre("COMMIT");
    }
    return bench::msDesde(desde);
}

double cierra(Engine engine, const QString &cadena, const QString &carpeta, const QString &registro,
              int &documentos)
{
    auto app = bench::abreCaja(carpeta, registro, cadena);
    app->state<tpv::AjustesConexion>().EsSqlServer = engine == Engine::PostgreSQL;
    auto &aj = app->state<tpv::AjustesCaja>();
    aj.CajaDefecto = QStringLiteral("1");
    aj.AlmacenDefecto = QStringLiteral("CENTRAL");
    tpv::LeerparametrosGlobales(*app);
    tpv::DatosCierreZ d;
    d.CajaZeta = QStringLiteral("1");
    d.NombreCajaZeta = QStringLiteral("TPV1");
    d.FechaInicioSesion = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
    const auto desde = bench::Reloj::now();
    const tpv::ResultadoCierreZ r = tpv::RealizaCierreCaja(*app, d);
    const double ms = bench::msDesde(desde);
    documentos = r.Documentos;
    return ms;
}

void MideCierre(benchmark::State &state, Engine engine, int documentos, bool crudo, bool historia = false)
{
    const std::string clave = std::string(crudo ? "z_ms.crudo." : "z_ms.") + (historia ? "historia." : "")
                              + std::to_string(documentos) + "." + nombreMotor(engine);
    std::vector<double> veces;
    for (auto _ : state) {
        state.PauseTiming();
        Dia dia(engine, documentos, historia);
        state.ResumeTiming();
        int movidos = documentos;
        const double ms = crudo ? cierraCrudo(engine, dia.cadena)
                                : cierra(engine, dia.cadena, dia.carpeta.path(), dia.registro.path(), movidos);
        state.SetIterationTime(ms / 1000.0);
        veces.push_back(ms);
        state.counters["documentos"] = movidos;
        if (movidos != documentos)
            std::fprintf(stderr, "%s: %d documentos movidos de %d\n", clave.c_str(), movidos, documentos);
    }
    state.counters["ms"] = bench::percentil(veces, 0.5);
    bench::cifras(clave, veces);
}

} // namespace

int main(int argc, char **argv)
{
    return bench::ejecuta(argc, argv, [] {
        bench::porMotor([](Engine engine) {
            const std::string nombre = std::string("CierreZ/") + nombreMotor(engine);
            // Each closing on a fresh copy of its day, several times: the
            // program's and the raw moves' median, least and greatest.
            for (int documentos : {500, 5000, 20000}) {
                const int veces = documentos >= 20000 ? kVecesGrande : kVeces;
                bench::registraMedida(nombre + "/" + std::to_string(documentos),
                                      [=](benchmark::State &s) { MideCierre(s, engine, documentos, false); })
                    ->Iterations(veces);
                bench::registraMedida(nombre + "/" + std::to_string(documentos) + "/crudo",
                                      [=](benchmark::State &s) { MideCierre(s, engine, documentos, true); })
                    ->Iterations(veces);
            }
            // The desktop's day of 500 documents after a year of such days.
            if (engine == Engine::SQLite)
                for (const bool crudo : {false, true})
                    bench::registraMedida(nombre + "/500/historia" + (crudo ? "/crudo" : ""),
                                          [=](benchmark::State &s) { MideCierre(s, engine, 500, crudo, true); })
                        ->Iterations(kVecesGrande);
        });
    });
}
