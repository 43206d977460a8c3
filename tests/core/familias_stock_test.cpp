// The family hierarchy and its sales filter, the print groups, and the
// stock the article search shows, with the lots a closing consumes.
#include "core/articulos.h"
#include "core/familias_filtro.h"
#include "core/stock_articulos.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

// The helpers insert only the columns that the functions under test need. Families form a tree
// through Padre, recipes have a header and component lines, and open sales are rows with Z 0.
class FamiliasStockTest : public test::AppTest
{
protected:
    void familia(const QString &codigo, const QString &padre, const QVariant &tactil = QStringLiteral("F"))
    {
        db().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Padre, DTactil) VALUES (?, ?, ?)"),
                     {codigo, padre, tactil});
    }
    void articulo(const QString &codigo, double stock, const QVariant &unidades = QVariant())
    {
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Stock, UnidadesPeso) VALUES (?, ?, ?)"),
                     {codigo, stock, unidades});
    }
    // All sales share one document and line number, since only the article, the quantity and the
    // period matter here. Pass another z for a sale of a closed period.
    void vendido(const QString &codigo, double cantidad, int z = 0)
    {
        db().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, CodigoArticulo, Cantidad, Z) "
                                    "VALUES ('TA1', 1, ?, ?, ?)"),
                     {codigo, cantidad, z});
    }
    // Adds one component to a recipe. The header is inserted only the first time, so the helper
    // can be called again for the same recipe with another component.
    void receta(const QString &receta, const QString &componente, double cantidad)
    {
        if (db().query(QStringLiteral("SELECT Codigo FROM Escandallos WHERE Codigo = ?"), {receta}).isEmpty())
            db().execute(QStringLiteral("INSERT INTO Escandallos (Codigo) VALUES (?)"), {receta});
        db().execute(QStringLiteral("INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad) VALUES (?, ?, ?)"),
                     {receta, componente, cantidad});
    }
};

TEST_P(FamiliasStockTest, FamiliesExpandToTheirLeavesAndFilterTheSalesLines)
{
    // A has the children B and C, and B has the child D. The leaves under A are therefore C and D,
    // while B is only a step on the way.
    familia(QStringLiteral("A"), QStringLiteral("XX"));
    familia(QStringLiteral("B"), QStringLiteral("A"));
    familia(QStringLiteral("C"), QStringLiteral("A"));
    familia(QStringLiteral("D"), QStringLiteral("B"));
    familia(QStringLiteral("O'K"), QStringLiteral("XX"));
    // A loop: E under F under E; G its own parent with no other child.
    familia(QStringLiteral("E"), QStringLiteral("F"));
    familia(QStringLiteral("F"), QStringLiteral("E"));
    familia(QStringLiteral("G"), QStringLiteral("G"));

    // This gives the direct children only, B and C, without going down to D. A family with no
    // children gives itself. The result is compared as a set because the order is the database's.
    const QStringList hijas = DameSubfamilias(t.app(), QStringLiteral("A")).split(u',');
    EXPECT_EQ(QSet<QString>(hijas.begin(), hijas.end()), (QSet<QString>{QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(DameSubfamilias(t.app(), QStringLiteral("C")), QStringLiteral("C"));
    // An empty entry at the start is dropped, but one in the middle stays, and repeated families
    // are not merged: C,A gives C twice. E and G sit in loops, so the expansion must stop and give
    // back the family itself.
    const struct {
        const char *lista;
        const char *esperada;
    } casos[] = {
        {"C", "C"}, {"C,A", "C,D,C"}, {",C", "C"}, {"C,,C", "C,,C"}, {"E", "E"}, {"G", "G"},
    };
    for (const auto &c : casos) {
        // The order of B and C is the database's; the cases only hold one.
        const QString r = ExpandeFamilias(t.app(), QString::fromLatin1(c.lista));
        if (QString::fromLatin1(c.lista).contains(u'A'))
            EXPECT_TRUE(r == QLatin1String("C,D,C") || r == QLatin1String("C,C,D")) << r.toStdString();
        else
            EXPECT_EQ(r, QString::fromLatin1(c.esperada)) << c.lista;
    }

    // The condition carries only placeholders, and the codes are added to valores in the same
    // order. With the flag true it comes without a leading AND, ready to stand first in a WHERE.
    QVariantList valores;
    QString lista = QStringLiteral("C");
    EXPECT_EQ(DameFiltroSqlFamilias(t.app(), lista, true, valores), QStringLiteral(" codigofamilia = ?"));
    EXPECT_EQ(valores, QVariantList{QStringLiteral("C")});

    // The filter selects the lines of the leaves, a quote taken as data.
    db().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, CodigoFamilia, Cantidad) VALUES "
                                "('TA1', 1, 'D', 1), ('TA1', 2, 'C', 2), ('TA1', 3, 'B', 4), ('TA1', 4, 'O''K', 8)"));
    // Takes its list by value because DameFiltroSqlFamilias replaces it with the expanded one,
    // which is returned next to the sum.
    const auto suma = [&](QString familias) {
        // The 0 belongs to the placeholder of Z, which comes first in the SQL. The filter must add
        // its codes behind it and leave it in place.
        QVariantList v{0};
        // The flag is false because the condition follows Z = ? and has to bring its own AND.
        const QString condicion = DameFiltroSqlFamilias(t.app(), familias, false, v);
        db::Recordset rs =
            db().query(QStringLiteral("SELECT SUM(Cantidad) AS n FROM LineasVentasSinZeta WHERE Z = ?") + condicion, v);
        return std::pair{rs.number(QStringLiteral("n")), familias};
    };
    const auto [n, expandida] = suma(QStringLiteral("A"));
    // D gives 1 and C gives 2. The 4 sold under B itself is not counted, since B is replaced by
    // its leaf D.
    EXPECT_EQ(n, 3);
    // Two one-letter codes and a comma, in either order.
    EXPECT_EQ(expandida.size(), 3);
    EXPECT_EQ(suma(QStringLiteral("O'K")).first, 8);
}

TEST_P(FamiliasStockTest, ThePrintGroupIsTheDigitAfterTheTouchTextsFirstHash)
{
    // Only the character after the first hash counts, so PAN#2#5 gives 2 and not 5. A text with no
    // hash, with nothing after it, or with the digit 7 gives 0.
    const struct {
        const char *codigo;
        const char *tactil;
        int grupo;
    } familias[] = {{"P2", "PAN#2", 2}, {"P25", "PAN#2#5", 2}, {"P5", "PAN#5", 5}, {"P0", "PAN#0", 0},
                    {"P7", "PAN#7", 0}, {"PH", "PAN#", 0}, {"PN", "PAN", 0}};
    for (const auto &f : familias)
        familia(QString::fromLatin1(f.codigo), QStringLiteral("XX"), QString::fromLatin1(f.tactil));
    for (const auto &f : familias)
        EXPECT_EQ(GrupoImpresionFamilia(t.app(), QString::fromLatin1(f.codigo)), f.grupo) << f.codigo;
    // A family not coded names no group.
    EXPECT_EQ(GrupoImpresionFamilia(t.app(), QStringLiteral("NADA")), 0);
}

TEST_P(FamiliasStockTest, TheSearchStockIsTheStoredStockLessTheOpenSalesBrokenIntoComponents)
{
    // R is made from X, and S from R, so a sale of S reaches X through two levels of recipe.
    articulo(QStringLiteral("X"), 10);
    articulo(QStringLiteral("Y"), 7);
    articulo(QStringLiteral("R"), 5, QStringLiteral("Kilos"));
    articulo(QStringLiteral("S"), 4);
    articulo(QStringLiteral("L"), 3);
    receta(QStringLiteral("R"), QStringLiteral("X"), 0.5);
    receta(QStringLiteral("S"), QStringLiteral("R"), 1.333);
    // A recipe that holds itself is broken down once and logged.
    receta(QStringLiteral("L"), QStringLiteral("L"), 1);
    vendido(QStringLiteral("R"), 2);
    vendido(QStringLiteral("S"), 1);
    vendido(QStringLiteral("L"), 1);
    vendido(QStringLiteral("Y"), 5, 3);  // of a closed period

    // The 5 sold carry Z 3, so the closed period is not taken off again. An article without a unit
    // is shown in Unid.
    EXPECT_EQ(DameStockArticulo(t.app(), QStringLiteral("Y"), false), QStringLiteral("7 Unid"));
    // 10 - 2 x 0.5 - 1 x 1.333 x 0.5, to two decimals.
    EXPECT_EQ(DameStockArticulo(t.app(), QStringLiteral("X"), false), QStringLiteral("8,33 Unid"));
    // Selling R and S lowers the components of R and not R itself, which stays at 5. The unit
    // Kilos is shown with its first four letters.
    EXPECT_EQ(DameStockArticulo(t.app(), QStringLiteral("R"), false), QStringLiteral("5 Kilo"));
    // The sale of L leads back to L, so its stock stays at 3 and the loop is reported in the day
    // log.
    EXPECT_EQ(DameStockArticulo(t.app(), QStringLiteral("L"), false), QStringLiteral("3 Unid"));
    // An article that does not exist gives a bare 0 with no unit.
    EXPECT_EQ(DameStockArticulo(t.app(), QStringLiteral("NO"), false), QStringLiteral("0"));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("REVISE LOS ESCANDALLOS"))) << t.dayLog().toStdString();

    // A new sale: restored and recalculated once, not twice.
    vendido(QStringLiteral("Y"), 2);
    RestauraStockCargado(t.app());
    // The stored 7 less the 2 just sold gives 5. The second call must still say 5: taking the same
    // sale off again would give 3.
    EXPECT_EQ(DameStockArticulo(t.app(), QStringLiteral("Y"), true), QStringLiteral("5 Unid"));
    EXPECT_EQ(DameStockArticulo(t.app(), QStringLiteral("Y"), false), QStringLiteral("5 Unid"));
}

TEST_P(FamiliasStockTest, LotsGiveTheQuantityTakenFromEachInOrderAndOnlyWhenKeptByLots)
{
    // The expiry dates are counted from the app's clock, not the system's, so the lots keep their
    // place relative to the day the code under test sees.
    const QDate hoy = t->clock().today();
    const auto lote = [&](const char *articulo, const char *nombre, double stock, const QDate &caduca) {
        db().execute(QStringLiteral("INSERT INTO Lotes (codigoArticulo, nombreLote, StockLote, FechaCaduca) VALUES (?, ?, ?, ?)"),
                     {QString::fromLatin1(articulo), QString::fromLatin1(nombre), stock, caduca});
    };
    lote("A", "L1", 4, hoy.addDays(-3));
    // An empty lot must be passed over and leave no history row with quantity 0.
    lote("A", "L0", 0, hoy.addDays(-9));
    lote("A", "L2", 8, hoy);
    lote("A", "L3", 5, hoy.addDays(-1));
    lote("B", "M1", 5, hoy.addDays(2));
    db().execute(QStringLiteral("INSERT INTO AlmacenProductos (CodigoAlmacen, CodigoProducto, Stock) VALUES "
                                "('1', 'A', 20), ('1', 'C', 20)"));
    // C has stock in the warehouse but is not kept by lots, so its call may change the warehouse
    // and must write no history.
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, TieneLotes) VALUES ('A', ?), ('C', ?)"), {true, false});
    // Set by hand because the articles were inserted directly into the database.
    t->state<CatalogoArticulos>().HayArticulosConLotes = true;

    // The 10 units of A are covered by all 4 of L1 and then 6 of the 8 in L2. L3 is not reached,
    // although it expires before L2, so the date does not set the order.
    GrabaStockAlmacenConLotes(t.app(), 10, QStringLiteral("1"), QStringLiteral("A"), 10);
    GrabaStockAlmacenConLotes(t.app(), 12, QStringLiteral("1"), QStringLiteral("C"), 8);
    DescuentaLotes(t.app(), QStringLiteral("B"), 3);  // its only lot expires after today

    db::Recordset h = db().query(QStringLiteral("SELECT * FROM LotesHistorico ORDER BY Id"));
    // Two rows in all: both belong to A, and neither C nor the lot of B leaves one. Ordering by Id
    // gives them in the order in which they were written.
    ASSERT_EQ(h.recordCount(), 2);
    EXPECT_EQ(h.text(QStringLiteral("nombreLote")), QStringLiteral("L1"));
    EXPECT_DOUBLE_EQ(h.number(QStringLiteral("Cantidad")), 4);
    EXPECT_EQ(h.text(QStringLiteral("Documento")), QStringLiteral("CIERRE CAJA"));
    EXPECT_EQ(h.text(QStringLiteral("TipoMovimiento")), QStringLiteral("Ventas"));
    EXPECT_EQ(h.text(QStringLiteral("CodigoArticulo")), QStringLiteral("A"));
    EXPECT_EQ(h.value(QStringLiteral("Fecha")).toDate(), hoy);
    h.moveNext();
    EXPECT_EQ(h.text(QStringLiteral("nombreLote")), QStringLiteral("L2"));
    EXPECT_DOUBLE_EQ(h.number(QStringLiteral("Cantidad")), 6);
    // The lots themselves keep their stock; the warehouse rows take theirs.
    EXPECT_EQ(db().query(QStringLiteral("SELECT SUM(StockLote) AS s FROM Lotes")).number(QStringLiteral("s")), 22);
    // Product A comes first, down from 20 to 10, and then C, down from 20 to 12 for the 8 sold.
    db::Recordset a = db().query(QStringLiteral("SELECT CodigoProducto, Stock FROM AlmacenProductos ORDER BY CodigoProducto"));
    EXPECT_DOUBLE_EQ(a.number(QStringLiteral("Stock")), 10);
    a.moveNext();
    EXPECT_DOUBLE_EQ(a.number(QStringLiteral("Stock")), 12);
}

TPV_ENGINE_TEST_SUITE(FamiliasStockTest);

} // namespace
} // namespace tpv
