// The stock a Z closing lowers: recipes to any depth, the warehouse of the
// sold article or of each component, returns, articles without recipe, and
// a goods receipt at another till while the Z runs.
#include "closing/cierre_z.h"
#include "support/imprime_qstring.h"

#include "cierres_fixture.h"
#include "platform/connection.h"
#include "core/articulos.h"
#include "state/ajustes_caja.h"
#include "core/base_principal.h"
#include "core/documento_entrada.h"
#include "support/test_app.h"

#include <chrono>
#include <latch>
#include <thread>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// Seeds a database with articles, recipes, warehouse stock and sold lines, runs the Z closing of
// till 1 and compares what it leaves in the warehouse rows, the article totals and the lot
// history. The helpers write plain SQL through the fixture, so the seeding has to be finished
// before RealizaCierreCaja is called. Expected figures are worked out by hand from the quantities
// sold. One test stops the closing with a recipe that contains itself, and another runs the
// closing in one thread while a second application receives goods in the same database.
class StockCierreTest : public test::CierresTest
{
protected:
    // The stock given here goes to the article's own total and creates no warehouse row, so the
    // two can differ before a closing. The warehouse is a QVariant so that a test can bind a null.
    void articulo(const char *codigo, const QVariant &almacen, double stock = 0)
    {
        exec("INSERT INTO MaestroArticulos (Codigo, Descripcion, Almacen, Stock) VALUES (?, ?, ?, ?)",
             {QString::fromUtf8(codigo), QString::fromUtf8(codigo), almacen, stock});
    }
    // Adds one component: the quantity is what a single unit of the recipe takes. The recipe's
    // header in Escandallos is inserted apart, and the component need not exist as an article.
    void receta(const char *receta, const char *componente, double cantidad)
    {
        exec("INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad) VALUES (?, ?, ?)",
             {QString::fromUtf8(receta), QString::fromUtf8(componente), cantidad});
    }
    // Writes the warehouse row alone and leaves the article's total as it was. AGUA thus starts
    // with a row of 7 and a total of 0.
    void stock(const char *almacen, const char *producto, double s)
    {
        exec("INSERT INTO AlmacenProductos (CodigoAlmacen, CodigoProducto, Stock) VALUES (?, ?, ?)",
             {QString::fromUtf8(almacen), QString::fromUtf8(producto), s});
    }
    // The lines of a document of the period, in place of the fixture's own.
    void lineas(const QString &numero, const QString &caja, const QList<QPair<const char *, double>> &l)
    {
        // The fixture's helper makes the document together with lines of its own, which are
        // replaced below.
        documento(numero, caja, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("CON"), 10);
        // Pads the number to thirteen digits, so "1" gives TA0000000000001. It has to match the
        // code the fixture stored, or the delete would find nothing and the fixture's lines would
        // be counted too.
        const QString doc = QStringLiteral("TA") + numero.rightJustified(13, u'0');
        // Must run before the inserts, which use the same document code.
        exec("DELETE FROM LineasVentasSinZeta WHERE Documento = ?", {doc});
        for (int i = 0; i < l.size(); ++i)
            exec("INSERT INTO LineasVentasSinZeta (Documento, Linea, CodigoArticulo, Cantidad, Caja, Descripcion) "
                 "VALUES (?, ?, ?, ?, ?, 'X')",
                 {doc, i + 1, QString::fromUtf8(l[i].first), l[i].second, caja});
    }
};

TEST_P(StockCierreTest, TheZLowersTheStockOfEachComponentInItsWarehouse)
{
    // Takes the sales of PAN, which has no warehouse, and of SAL, whose warehouse is NINGUNO.
    t->state<AjustesCaja>().AlmacenDefecto = QStringLiteral("CENTRAL");
    articulo("MENU", QStringLiteral("BARRA"));
    articulo("HAMB", QStringLiteral("COCINA"), 99);
    articulo("PAN", QVariant(QMetaType(QMetaType::QString)));  // no warehouse: the default one
    articulo("CARNE", QStringLiteral("ninguno"));  // a warehouse of its own: only "NINGUNO" names none
    articulo("REFRESCO", QStringLiteral("CAMARA"));
    articulo("AGUA", QStringLiteral("CENTRAL"));
    articulo("SAL", QStringLiteral("NINGUNO"));  // no warehouse: the default one
    // HAMB is both a component of MENU and a recipe sold on its own, so the same components leave
    // from different warehouses depending on which of the two was sold.
    exec("INSERT INTO Escandallos (Codigo, Descripcion) VALUES ('MENU', 'MENU')");
    exec("INSERT INTO Escandallos (Codigo, Descripcion) VALUES ('HAMB', 'HAMBURGUESA')");
    exec("INSERT INTO Escandallos (Codigo, Descripcion) VALUES ('C1', 'CICLO')");
    exec("INSERT INTO Escandallos (Codigo, Descripcion) VALUES ('C2', 'CICLO')");
    receta("MENU", "HAMB", 1);
    receta("MENU", "REFRESCO", 1);
    receta("HAMB", "PAN", 1);
    receta("HAMB", "CARNE", 0.25);
    receta("HAMB", "FANTASMA", 2);  // not an article: lowers nothing
    receta("C1", "C2", 1);          // a cycle no sold line reaches
    receta("C2", "C1", 1);
    // PAN has rows in BARRA and COCINA but none in CENTRAL, where its direct sales go. The closing
    // has to create that row, and it ends below zero at -3.5.
    stock("BARRA", "PAN", 10);
    stock("COCINA", "PAN", 20);
    stock("CENTRAL", "CARNE", 5);
    stock("COCINA", "CARNE", 8);
    stock("camara", "refresco", 24);  // codes stored in another case still match
    stock("BARRA", "REFRESCO", 6);
    // A recipe's own row stays at 3 although MENU is sold: only its components are lowered.
    stock("BARRA", "MENU", 3);
    stock("CENTRAL", "AGUA", 7);
    // Two MENU take two HAMB, which break down into 2 PAN and 0.5 CARNE. Both leave from BARRA,
    // the warehouse of the article sold, and not from HAMB's COCINA. SUELTO is not an article and
    // must leave no row behind.
    lineas(QStringLiteral("1"), QStringLiteral("1"),
           {{"MENU", 2}, {"HAMB", 3}, {"PAN", 1.5}, {"CARNE", -0.5}, {"REFRESCO", -1}, {"SUELTO", 4}, {"SAL", 2}});
    // A negative quantity is a return and gives the components back. The lower case "hamb" has to
    // count as HAMB.
    lineas(QStringLiteral("2"), QStringLiteral("1"), {{"MENU", -1}, {"PAN", 2}, {"hamb", 1}});
    // If these five were counted, PAN in BARRA would end at 4 and not at 9.
    lineas(QStringLiteral("3"), QStringLiteral("2"), {{"MENU", 5}});  // another till's

    DatosCierreZ d;
    d.CajaZeta = QStringLiteral("1");
    d.NombreCajaZeta = QStringLiteral("TPV1");
    d.FechaInicioSesion = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
    RealizaCierreCaja(t.app(), d);

    // MENU (BARRA) x 2, x -1: PAN 10-2+1, CARNE -0,5+0,25, REFRESCO 6-2+1.
    // HAMB (COCINA) x 3, hamb x 1: PAN 20-3-1, CARNE 8-0,75-0,25.
    // PAN x 1,5 and x 2, SAL x 2 in CENTRAL; CARNE x -0,5 in its own
    // "ninguno"; REFRESCO x -1 in CAMARA.
    const QList<std::tuple<QString, QString, double>> esperado = {
        {"AGUA", "CENTRAL", 7},  {"CARNE", "BARRA", -0.25}, {"CARNE", "CENTRAL", 5},      {"CARNE", "COCINA", 7},
        {"CARNE", "ninguno", 0.5}, {"MENU", "BARRA", 3},    {"PAN", "BARRA", 9},          {"PAN", "CENTRAL", -3.5},
        {"PAN", "COCINA", 16},   {"REFRESCO", "BARRA", 5},  {"refresco", "camara", 25},  {"SAL", "CENTRAL", -2},
    };
    // The whole lists are compared, so a row too many fails as much as a wrong figure. The
    // expected list follows the ORDER BY with letter case aside: "refresco" stands before "SAL".
    QList<std::tuple<QString, QString, double>> real;
    db::Recordset rs = de().Connection1().session().query(QStringLiteral(
        "SELECT CodigoProducto, CodigoAlmacen, Stock FROM AlmacenProductos ORDER BY CodigoProducto, CodigoAlmacen"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        real.append({rs.text(QStringLiteral("CodigoProducto")), rs.text(QStringLiteral("CodigoAlmacen")),
                     rs.number(QStringLiteral("Stock"))});
    // Exact comparison of doubles works here because the quantities are multiples of 0.25, which
    // binary holds without rounding.
    EXPECT_EQ(real, esperado);

    // Each article's total follows its warehouses; one without rows keeps its own.
    const QList<QPair<QString, double>> totales = {
        {"PAN", 21.5}, {"CARNE", 12.25}, {"REFRESCO", 30}, {"MENU", 3}, {"AGUA", 7}, {"HAMB", 99}, {"SAL", -2}};
    // PAN adds up 9 - 3.5 + 16 = 21.5 and CARNE -0.25 + 5 + 7 + 0.5 = 12.25. AGUA was not sold,
    // yet its total goes from 0 to the 7 of its row; HAMB has no row and keeps 99.
    for (const auto &[codigo, total] : totales)
        EXPECT_EQ(suma(QStringLiteral("SELECT Stock AS s FROM MaestroArticulos WHERE Codigo = ?"), {codigo}), total)
            << codigo.toStdString();
}

// Articles sold that no recipe holds are found by the codes of the lines,
// in any case and however many the period sells (more than one statement
// of the desktop engine takes).
TEST_P(StockCierreTest, ArticlesSoldOutsideRecipesAreFoundByTheirLinesCodes)
{
    // Not a multiple of the batch size below, so the last batch holds just three rows.
    constexpr int kArticulos = 1203;
    // Pads to four digits: 7 gives S0007.
    const auto codigo = [](int i) { return QStringLiteral("S%1").arg(i, 4, 10, QChar(u'0')); };
    auto &c = de().Connection1().session();
    // One transaction holds the thirteen batches, which are committed together.
    db::Transaction tx(c);
    // A hundred rows bind 300 values in the first two inserts and 400 in the third, so the seeding
    // itself stays within what one statement takes.
    for (int desde = 0; desde < kArticulos; desde += 100) {
        QStringList filas, existencias, lineas;
        QVariantList a, s, l;
        for (int i = desde; i < std::min(kArticulos, desde + 100); ++i) {
            filas << QStringLiteral("(?, ?, ?)");
            a << codigo(i) << codigo(i) << QStringLiteral("BARRA");
            existencias << QStringLiteral("(?, ?, ?)");
            // Warehouse and article are stored in lower case here and in capitals in the article's
            // record, so the closing has to match them without regard to case.
            s << QStringLiteral("barra") << codigo(i).toLower() << 10.0;
            lineas << QStringLiteral("(?, ?, ?, ?, '1', 'X')");
            // The lines name every third article in lower case.
            l << QStringLiteral("TA0000000000001") << i + 1 << (i % 3 ? codigo(i) : codigo(i).toLower()) << 1.0 + i % 4;
        }
        c.execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, Almacen) VALUES ") + filas.join(u','), a);
        c.execute(QStringLiteral("INSERT INTO AlmacenProductos (CodigoAlmacen, CodigoProducto, Stock) VALUES ")
                      + existencias.join(u','),
                  s);
        c.execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, CodigoArticulo, Cantidad, Caja, "
                                 "Descripcion) VALUES ")
                      + lineas.join(u','),
                  l);
    }
    tx.commit();
    documento(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("CON"), 10);
    // Drops the line the fixture adds to the document, which leaves the S articles as its only
    // sales.
    exec("DELETE FROM LineasVentasSinZeta WHERE Documento = 'TA0000000000001' AND CodigoArticulo = '0101'");

    DatosCierreZ d;
    d.CajaZeta = QStringLiteral("1");
    d.NombreCajaZeta = QStringLiteral("TPV1");
    d.FechaInicioSesion = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
    RealizaCierreCaja(t.app(), d);

    // The count proves that the existing rows were lowered. A code that failed to match by case
    // would have added a second row.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM AlmacenProductos")), kArticulos);
    // Samples both ends and the codes around 1000. For 998 the quantity sold is 1 + 998 % 4 = 3,
    // which leaves 7.
    for (int i : {0, 1, 2, 998, 999, 1000, 1001, kArticulos - 1})
        EXPECT_EQ(suma(QStringLiteral("SELECT Stock AS s FROM AlmacenProductos WHERE CodigoProducto = ?"), {codigo(i)}),
                  10.0 - (1.0 + i % 4))
            << i;
    // Adds up the articles that were not sampled: their totals must agree with the warehouse rows
    // as a whole.
    EXPECT_EQ(suma(QStringLiteral("SELECT SUM(Stock) AS s FROM AlmacenProductos")),
              suma(QStringLiteral("SELECT SUM(Stock) AS s FROM MaestroArticulos WHERE Codigo LIKE 'S%'")));
}

// The document sells 0101, whose recipe leads into R2 > R3 > R2. A cycle matters only when a sold
// article reaches it, as the C1 and C2 pair of the first test shows.
TEST_P(StockCierreTest, ACycleBelowTheSoldRecipeStopsTheClosing)
{
    documento(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("CON"), 5);
    exec("INSERT INTO Escandallos (Codigo, Descripcion) VALUES ('0101', 'PLATO')");
    exec("INSERT INTO Escandallos (Codigo, Descripcion) VALUES ('R2', 'SALSA')");
    exec("INSERT INTO Escandallos (Codigo, Descripcion) VALUES ('R3', 'BASE')");
    receta("0101", "R2", 1);
    receta("R2", "R3", 1);
    receta("R3", "R2", 1);
    stock("BARRA", "0102", 10);
    DatosCierreZ d;
    d.CajaZeta = QStringLiteral("1");
    d.NombreCajaZeta = QStringLiteral("TPV1");
    d.FechaInicioSesion = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
    // Only DbError is caught, so an exception of another type still fails the test.
    try {
        RealizaCierreCaja(t.app(), d);
        FAIL() << "the closing went on";
    } catch (const db::DbError &e) {
        // The path named starts at the recipe that repeats, R2, and leaves out 0101, which merely
        // leads to it.
        EXPECT_EQ(e.message(), QStringLiteral("REVISE LOS ESCANDALLOS: el escandallo R2 se contiene a sí mismo (R2 > R3 > R2)"));
    }
    // The failure must leave no Z recorded.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas")), 0);
}

// Ten QUESO are sold against lots of 4, 8 and 9. L1 is used up, L2 gives the other 6 and L3
// nothing, although L3 expires before L2: the expiry date does not decide the order here.
TEST_P(StockCierreTest, AnArticleKeptByLotsLeavesWhatEachLotGaveInItsHistory)
{
    exec("INSERT INTO MaestroArticulos (Codigo, Descripcion, Almacen, TieneLotes) VALUES ('QUESO', 'QUESO', 'BARRA', ?), "
         "('VINO', 'VINO', 'BARRA', ?)",
         {true, false});
    stock("BARRA", "QUESO", 30);
    stock("BARRA", "VINO", 30);
    const QDate hoy = t->clock().today();
    for (const auto &[nombre, cantidad, caduca] :
         {std::tuple{"L1", 4.0, hoy.addDays(-2)}, std::tuple{"L2", 8.0, hoy}, std::tuple{"L3", 9.0, hoy.addDays(-1)}})
        exec("INSERT INTO Lotes (codigoArticulo, nombreLote, StockLote, FechaCaduca) VALUES ('QUESO', ?, ?, ?)",
             {QString::fromLatin1(nombre), cantidad, caduca});
    // The two QUESO lines have to be added up before the lots are shared out. Taken one by one, 6
    // and 4 would leave three entries (L1 4, L2 2, L2 4) and not two.
    lineas(QStringLiteral("1"), QStringLiteral("1"), {{"QUESO", 6}, {"VINO", 2}, {"QUESO", 4}});
    // Set by hand because the articles went in by plain SQL, with no reload of the catalogue.
    t->state<CatalogoArticulos>().HayArticulosConLotes = true;

    DatosCierreZ d;
    d.CajaZeta = QStringLiteral("1");
    d.NombreCajaZeta = QStringLiteral("TPV1");
    d.FechaInicioSesion = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
    RealizaCierreCaja(t.app(), d);

    QStringList historia;
    db::Recordset rs = de().Connection1().session().query(
        QStringLiteral("SELECT nombreLote, Cantidad, Documento, TipoMovimiento FROM LotesHistorico ORDER BY Id"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        historia << rs.text(QStringLiteral("nombreLote")) + u' ' + QString::number(rs.number(QStringLiteral("Cantidad"))) + u' '
                        + rs.text(QStringLiteral("Documento")) + u' ' + rs.text(QStringLiteral("TipoMovimiento"));
    // VINO was sold too but is not kept by lots, so it has no entry.
    EXPECT_EQ(historia, (QStringList{QStringLiteral("L1 4 CIERRE CAJA Ventas"), QStringLiteral("L2 6 CIERRE CAJA Ventas")}));
    EXPECT_EQ(suma(QStringLiteral("SELECT Stock AS s FROM AlmacenProductos WHERE CodigoProducto = 'QUESO'"), {}), 20);
}

// A goods receipt at another till while the Z lowers the same stock, the
// receipt started later each time: the warehouse row and the article's
// total keep both changes, whichever commits first.
TEST_P(StockCierreTest, AGoodsReceiptDuringTheZKeepsBothChanges)
{
    if (!isServer())
        GTEST_SKIP() << "one till alone writes the desktop database";
    // Total and warehouse row start equal, so one expected figure serves for both.
    articulo("AGUA", QStringLiteral("CENTRAL"), 7);
    stock("CENTRAL", "AGUA", 7);
    // A second application on the same database, with a session of its own for the receipt's
    // thread.
    test::TestApp otra(connectionString());
    double esperado = 7;
    int numero = 0;
    // Each delay makes the receipt meet the closing at another moment. The stock carries over
    // between rounds: 7, 15, 23, 31, 39.
    for (const int retraso : {0, 10, 40, 80}) {
        SCOPED_TRACE(retraso);
        lineas(QString::number(++numero), QStringLiteral("1"), {{"AGUA", 2}});
        DatosCierreZ d;
        d.CajaZeta = QStringLiteral("1");
        d.NombreCajaZeta = QStringLiteral("TPV1");
        d.FechaInicioSesion = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
        // An exception that left a thread's function would end the process, so each thread keeps
        // its text in its own slot for the main thread to check.
        std::string error[2];
        ResultadoCierreZ cierre;
        // Holds both threads until the two are running; otherwise the time taken to start them
        // would blur the delay.
        std::latch salida(2);
        std::thread z([&] {
            salida.arrive_and_wait();
            try {
                cierre = RealizaCierreCaja(t.app(), d);
            } catch (const std::exception &e) {
                error[0] = e.what();
            }
        });
        std::thread entrada([&] {
            salida.arrive_and_wait();
            std::this_thread::sleep_for(std::chrono::milliseconds(retraso));
            try {
                db::Connection &s = SesionPrincipal(otra.app());
                db::Transaction tx(s);
                ActualizaStockCoste(otra.app(), QStringLiteral("CENTRAL"), 10, QStringLiteral("AGUA"));
                tx.commit();
            } catch (const std::exception &e) {
                error[1] = e.what();
            }
        });
        // Both joins come before any check: the results are then complete, and a failed ASSERT
        // cannot return while a thread is still joinable.
        z.join();
        entrada.join();
        ASSERT_TRUE(error[0].empty() && error[1].empty()) << error[0] << " / " << error[1];
        // Guards against a round that passes without the closing having taken the document.
        EXPECT_GE(cierre.Documentos, 1);
        esperado += 10 - 2;
        EXPECT_EQ(suma(QStringLiteral("SELECT Stock AS s FROM AlmacenProductos WHERE CodigoProducto = 'AGUA'")), esperado);
        EXPECT_EQ(suma(QStringLiteral("SELECT Stock AS s FROM MaestroArticulos WHERE Codigo = 'AGUA'")), esperado);
    }
}

// Gives the parameterised tests their engines; googletest runs no TEST_P without an instantiation.
TPV_ENGINE_TEST_SUITE(StockCierreTest);

} // namespace
} // namespace tpv
