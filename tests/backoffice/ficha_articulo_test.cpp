// The article card: the article found by its exact code (a barcode only
// when no code is it and one article carries it), saved whole or refused
// when a barcode belongs to another article; the screen's save and exit;
// and the warehouse inventory.
#include "backoffice/ficha_articulo_edicion.h"
#include "backoffice/frm_busca_familia.h"
#include "backoffice/frm_inventario_almacen.h"
#include "backoffice/frm_mostrar_ficha_articulo.h"

#include "core/mensajes.h"
#include "platform/connection.h"
#include "state/parametros_moneda.h"
#include "state/catalogo_listas.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <QBoxLayout>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

using namespace tpv;

class FichaArticuloTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Article 42's code is article B's barcode.
        const char *filas[][3] = {{"A", "Agua", "8410001"}, {"42", "Cuarenta y dos", "0"}, {"B", "Bravas", "42"},
                                  {"C", "Café", "777"}, {"D", "Donut", "777"}};
        for (const auto &f : filas)
            db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, CodigoBarras, Stock, Costo, PVP1) "
                                        "VALUES (?, ?, ?, 10, 0.5, 1.2)"),
                         {QString::fromLatin1(f[0]), QString::fromUtf8(f[1]), QString::fromLatin1(f[2])});
    }

    QString codigoDe(const char *texto)
    {
        const auto f = CargaFichaArticulo(t.app(), QString::fromLatin1(texto));
        return f ? f->Codigo : QStringLiteral("-");
    }
};

TEST_P(FichaArticuloTest, TheCodeMatchesFirstAndABarcodeOnlyWhenItNamesOneArticle)
{
    EXPECT_EQ(codigoDe("42"), QStringLiteral("42"));
    EXPECT_EQ(codigoDe("8410001"), QStringLiteral("A"));
    EXPECT_EQ(codigoDe("777"), QStringLiteral("-"));  // two articles carry it
    EXPECT_EQ(codigoDe("0"), QStringLiteral("-"));
    EXPECT_EQ(codigoDe("Z"), QStringLiteral("-"));
    const auto a = CargaFichaArticulo(t.app(), QStringLiteral("A"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Stock, 10);
    EXPECT_EQ(a->Pvp[0], 1.2);
    EXPECT_EQ(a->CodigosBarrasExtra[4], QStringLiteral("0"));
}

TEST_P(FichaArticuloTest, ASaveStoresTheCardWholeAndRefusesABarcodeOfAnotherArticle)
{
    const FichaEdicion antes = *CargaFichaArticulo(t.app(), QStringLiteral("A"));
    FichaEdicion f = antes;
    f.Descripcion = QStringLiteral("Agua con gas");
    f.Pvp[9] = 3.5;
    f.CodigosBarrasExtra[0] = QStringLiteral("5551");
    f.Vendible = true;
    GrabaFichaArticulo(t.app(), f, antes);
    FichaEdicion leida = *CargaFichaArticulo(t.app(), QStringLiteral("A"));
    EXPECT_EQ(leida.Descripcion, QStringLiteral("Agua con gas"));
    EXPECT_EQ(leida.Pvp[9], 3.5);
    EXPECT_TRUE(leida.Vendible);
    EXPECT_EQ(codigoDe("5551"), QStringLiteral("A"));

    const struct {
        int extra;
        const char *barras;
    } casos[] = {{-1, "42"}, {2, "777"}, {3, "5551"}};
    for (const auto &c : casos) {
        FichaEdicion mala = leida;
        mala.Descripcion = QStringLiteral("no se graba");
        if (c.extra < 0)
            mala.CodigoBarras = QString::fromLatin1(c.barras);
        else
            mala.CodigosBarrasExtra[std::size_t(c.extra)] = QString::fromLatin1(c.barras);
        EXPECT_THROW(GrabaFichaArticulo(t.app(), mala, leida), FichaRechazada) << c.barras;
    }
    EXPECT_EQ(CargaFichaArticulo(t.app(), QStringLiteral("A"))->Descripcion, QStringLiteral("Agua con gas"));
}

// Two cards open on one article: the second save, over what the first
// stored, is refused and told; a receipt's stock and cost meanwhile are not
// a change of the card.
TEST_P(FichaArticuloTest, ASaveOverAnotherTillsChangeIsRefusedAndWritesNothing)
{
    const FichaEdicion leida = *CargaFichaArticulo(t.app(), QStringLiteral("A"));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET Stock = Stock + 5, Costo = 2 WHERE Codigo = 'A'"));
    FichaEdicion primera = leida;
    primera.Pvp[0] = 1.5;
    GrabaFichaArticulo(t.app(), primera, leida);
    FichaEdicion segunda = leida;
    segunda.Descripcion = QStringLiteral("no se graba");
    try {
        GrabaFichaArticulo(t.app(), segunda, leida);
        ADD_FAILURE() << "the second save was stored";
    } catch (const FichaRechazada &e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(QStringLiteral("Otro terminal ha cambiado este artículo")));
    }
    const FichaEdicion ahora = *CargaFichaArticulo(t.app(), QStringLiteral("A"));
    EXPECT_EQ(ahora.Pvp[0], 1.5);
    EXPECT_EQ(ahora.Descripcion, leida.Descripcion);
}

TEST_P(FichaArticuloTest, TheCardSavesAndHandsTheArticleOverWhenAsked)
{
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET PVP3 = NULL, PVP4 = 0 WHERE Codigo = 'B'"));
    FrmMostrarFichaArticulo ficha(t.app());
    ficha.CodigoDelArticuloaModificar = QStringLiteral("B");
    ficha.show();
    EXPECT_EQ(ficha.Text1->text(), QStringLiteral("Bravas"));
    EXPECT_EQ(ficha.Text15->text(), QStringLiteral("10"));
    // Prices show two decimals, a price of more decimals all of them.
    EXPECT_EQ(ficha.Precios[0]->text(), QStringLiteral("1,20"));
    // A price never given shows nothing, a price of 0 its figure.
    EXPECT_EQ(ficha.Precios[2]->text(), QString());
    EXPECT_EQ(ficha.Precios[3]->text(), QStringLiteral("0,00"));
    // The keyboard types into the last eligible box touched.
    ficha.FbTeclado[0]->click();
    EXPECT_EQ(ficha.Text1->text(), QStringLiteral("Bravas"));
    QTest::mouseClick(ficha.Precios[1], Qt::LeftButton);
    ficha.Precios[1]->clear();
    ficha.FpNumeros[2]->click();
    ficha.fpBtn1->click();
    ficha.FpNumeros[5]->click();
    ficha.Barras[0]->clear();
    ficha.txtOrden->setText(QStringLiteral("x"));
    ficha.Check1->setChecked(true);
    ficha.CmdCobrar->click();
    EXPECT_TRUE(ficha.Resultado());
    EXPECT_EQ(ficha.Precios[2]->text(), QStringLiteral("0"));
    const FichaEdicion f = *CargaFichaArticulo(t.app(), QStringLiteral("B"));
    EXPECT_EQ(f.Pvp[1], 2.5);
    EXPECT_FALSE(f.PvpNulo[2]);
    EXPECT_EQ(f.Pvp[2], 0);
    EXPECT_EQ(f.CodigosBarrasExtra[0], QStringLiteral("0"));
    EXPECT_EQ(f.Orden, 0);

    db().execute(QStringLiteral("UPDATE MaestroArticulos SET PVP1 = 12.5, PVP2 = 1.459 WHERE Codigo = 'C'"));
    FrmMostrarFichaArticulo otra(t.app());
    otra.CodigoDelArticuloaModificar = QStringLiteral("C");
    otra.show();
    EXPECT_EQ(otra.Precios[0]->text(), QStringLiteral("12,50"));
    EXPECT_EQ(otra.Precios[1]->text(), QStringLiteral("1,459"));
    otra.Text1->setText(QStringLiteral("no se graba"));
    otra.cmdSalir->click();
    EXPECT_FALSE(otra.Resultado());
    EXPECT_EQ(CargaFichaArticulo(t.app(), QStringLiteral("C"))->Descripcion, QStringLiteral("Café"));
}

// Without the decimal comma a price is read with the point as its decimal
// separator, also when three decimals follow it; with the comma, as typed.
TEST_P(FichaArticuloTest, APriceIsReadAsTheCurrencyModeWritesIt)
{
    const struct {
        bool coma;
        const char *tecleado;
        double grabado;
    } casos[] = {{false, "1.459", 1.459}, {false, "1,459", 1.459}, {false, "2.5", 2.5},
                 {true, "1,459", 1.459}, {true, "2.5", 2.5}};
    for (const auto &c : casos) {
        t->state<ParametrosMoneda>().ComaDecimal = c.coma;
        FrmMostrarFichaArticulo ficha(t.app());
        ficha.CodigoDelArticuloaModificar = QStringLiteral("A");
        ficha.show();
        ficha.Precios[1]->setText(QString::fromLatin1(c.tecleado));
        ficha.CmdCobrar->click();
        EXPECT_DOUBLE_EQ(CargaFichaArticulo(t.app(), QStringLiteral("A"))->Pvp[1], c.grabado) << c.tecleado;
    }
}

// A colour never given is drawn and stored as the sales buttons' default;
// an empty one is the default on the card and is written back empty.
TEST_P(FichaArticuloTest, AColourNeverGivenIsSavedAsTheButtonsDefault)
{
    const struct {
        const char *color;  // nullptr: NULL
        const char *colorTexto;
        const char *colorGrabado;
        const char *colorTextoGrabado;
    } casos[] = {{nullptr, nullptr, "5237992", "0"}, {"", "", "", ""}, {"255", "16777215", "255", "16777215"}};
    for (const auto &c : casos) {
        const auto valor = [](const char *v) { return v ? QVariant(QString::fromLatin1(v)) : QVariant(); };
        db().execute(QStringLiteral("UPDATE MaestroArticulos SET Color = ?, ColorTexto = ? WHERE Codigo = 'A'"),
                     {valor(c.color), valor(c.colorTexto)});
        FrmMostrarFichaArticulo ficha(t.app());
        ficha.CodigoDelArticuloaModificar = QStringLiteral("A");
        ficha.show();
        const QColor fondo = c.color && *c.color ? QColor(255, 0, 0) : QColor(232, 236, 79);
        EXPECT_EQ(ficha.BotonMuestra->backColor(), fondo) << c.colorGrabado;
        EXPECT_EQ(ficha.BotonMuestra->foreColor(), c.colorTexto && *c.colorTexto ? QColor(Qt::white) : QColor(Qt::black));
        ficha.CmdCobrar->click();
        const db::Recordset rs = db().query(QStringLiteral("SELECT Color, ColorTexto FROM MaestroArticulos WHERE Codigo = 'A'"));
        EXPECT_FALSE(rs.isNull(QStringLiteral("Color")));
        EXPECT_EQ(rs.text(QStringLiteral("Color")), QString::fromLatin1(c.colorGrabado));
        EXPECT_EQ(rs.text(QStringLiteral("ColorTexto")), QString::fromLatin1(c.colorTextoGrabado));
    }
}

// An order box that holds no number leaves the stored order as it is, a
// Null one too; a number is written.
TEST_P(FichaArticuloTest, AnOrderThatIsNoNumberLeavesTheStoredOne)
{
    const struct {
        int guardado;  // -1: NULL
        const char *tecleado;
        int esperado;  // -1: NULL
    } casos[] = {{-1, "x", -1}, {-1, "7", 7}, {3, "x", 3}, {3, "", 3}, {3, "5", 5}};
    for (const auto &c : casos) {
        db().execute(QStringLiteral("UPDATE MaestroArticulos SET Orden = ? WHERE Codigo = 'A'"),
                     {c.guardado < 0 ? QVariant() : QVariant(c.guardado)});
        FrmMostrarFichaArticulo ficha(t.app());
        ficha.CodigoDelArticuloaModificar = QStringLiteral("A");
        ficha.show();
        EXPECT_EQ(ficha.txtOrden->text(), QString::number(qMax(c.guardado, 0)));
        ficha.txtOrden->setText(QString::fromLatin1(c.tecleado));
        ficha.Text1->setText(QStringLiteral("Agua ") + QString::fromLatin1(c.tecleado));
        ficha.CmdCobrar->click();
        const db::Recordset rs = db().query(QStringLiteral("SELECT Orden, Descripcion FROM MaestroArticulos WHERE Codigo = 'A'"));
        EXPECT_EQ(rs.text(QStringLiteral("Descripcion")), QStringLiteral("Agua ") + QString::fromLatin1(c.tecleado));
        if (c.esperado < 0)
            EXPECT_TRUE(rs.isNull(QStringLiteral("Orden"))) << c.tecleado;
        else
            EXPECT_EQ(rs.integer(QStringLiteral("Orden")), c.esperado) << c.tecleado;
    }
}

TEST_P(FichaArticuloTest, TheInventoryCountsAWarehouseOrEachApart)
{
    for (const char *f : {"CENTRAL|A|5", "BAR|A|2", "CENTRAL|B|-1"}) {
        const QStringList p = QString::fromLatin1(f).split(u'|');
        db().execute(QStringLiteral("INSERT INTO AlmacenProductos (CodigoAlmacen, CodigoProducto, Stock) VALUES (?, ?, ?)"),
                     {p[0], p[1], p[2].toDouble()});
    }
    OpcionesInventario o;
    QList<LineaInventario> l = InventarioAlmacen(t.app(), o);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].Stock, 7);
    EXPECT_EQ(l[0].Valor, 350);
    o.SeparadoPorAlmacenes = true;
    EXPECT_EQ(InventarioAlmacen(t.app(), o).size(), 3);
    o = {};
    o.Almacen = QStringLiteral("CENTRAL");
    o.SoloPositivo = true;
    l = InventarioAlmacen(t.app(), o);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].Stock, 5);

    FrmInventarioAlmacen f(t.app());
    f.BuscarArticuloAlmacen = QStringLiteral("A#Agua");
    f.show();
    f.Check1->setChecked(true);
    f.Command1->click();
    EXPECT_EQ(f.List2->item(0)->text(), QStringLiteral("A  Agua  7  3,50"));

    // The family key: the typed text narrows the families, the one chosen
    // is counted; a cancelled choice keeps the box as it was.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET CodigoFamilia = '02' WHERE Codigo = 'B'"));
    auto &familias = t->state<CatalogoInicio>().ListaFamilias;
    familias.append(DatosFamilia{QStringLiteral("01"), QStringLiteral("Aguas"), {}, QStringLiteral("0")});
    familias.append(DatosFamilia{QStringLiteral("02"), QStringLiteral("Tapas"), {}, QStringLiteral("0")});
    f.Text3->setText(QStringLiteral("tap"));
    t.dialogs().expect(QStringLiteral("FrmBuscaFamilia"), [](QDialog &d) {
        auto &b = static_cast<FrmBuscaFamilia &>(d);
        ASSERT_EQ(b.Lista->count(), 1);
        b.fpAceptar->click();
    });
    f.btnBuscarFamilia->click();
    EXPECT_EQ(f.Text3->text(), QStringLiteral("02"));
    f.Check1->setChecked(false);
    f.Text1->clear();  // every article of the family
    f.Command1->click();
    ASSERT_EQ(f.List2->count(), 1);
    EXPECT_TRUE(f.List2->item(0)->text().startsWith(QStringLiteral("B  Bravas")));
    t.dialogs().expect(QStringLiteral("FrmBuscaFamilia"), [](QDialog &d) {
        auto &b = static_cast<FrmBuscaFamilia &>(d);
        EXPECT_EQ(b.Lista->count(), 2);  // a text that names no family lists them all
        b.fpSalir->click();
    });
    f.Text3->setText(QStringLiteral("zz"));
    f.btnBuscarFamilia->click();
    EXPECT_EQ(f.Text3->text(), QStringLiteral("zz"));
}

TEST_P(FichaArticuloTest, TheInventoryValuesTheStockLeftAtTheArticlesCost)
{
    // Per case: the article's cost, its stock in two warehouses, what the
    // open period sold; the stock and value counted less the open sales.
    struct Caso {
        const char *costo;
        double central, bar, vendido;
        double stock;
        Centimos valor;
    };
    const Caso casos[] = {
        {"0.5", 5, -5, 2, -2, -100},     // no stock in the warehouses: the cost still values what was sold
        {"0.3333", 2, 1, 0, 3, 100},     // a cost to four decimals: the value is rounded once
        {"0.335", 1, 0, 0, 1, 34},       // half a cent rounds away from zero
        {"1.25", 4, 0, 1.5, 2.5, 313},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.costo);
        db().execute(QStringLiteral("DELETE FROM AlmacenProductos"));
        db().execute(QStringLiteral("DELETE FROM LineasVentasSinZeta"));
        db().execute(QStringLiteral("UPDATE MaestroArticulos SET Costo = ? WHERE Codigo = 'A'"), {QString::fromLatin1(c.costo).toDouble()});
        db().execute(QStringLiteral("INSERT INTO AlmacenProductos (CodigoAlmacen, CodigoProducto, Stock) VALUES ('CENTRAL', 'A', ?), ('BAR', 'A', ?)"),
                     {c.central, c.bar});
        if (c.vendido != 0)
            db().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, CodigoArticulo, Cantidad) VALUES ('T1', 1, 'A', ?)"),
                         {c.vendido});
        OpcionesInventario o;
        o.VentasSinCierre = true;
        const QList<LineaInventario> l = InventarioAlmacen(t.app(), o);
        ASSERT_EQ(l.size(), 1);
        EXPECT_DOUBLE_EQ(l[0].Stock, c.stock);
        EXPECT_EQ(l[0].Valor, c.valor);
    }
}

TEST_P(FichaArticuloTest, TheValuedInventorysTotalIsTheSumOfTheLinesShown)
{
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET Costo = 0.335"));
    db().execute(QStringLiteral("INSERT INTO AlmacenProductos (CodigoAlmacen, CodigoProducto, Stock) VALUES ('CENTRAL', 'A', 1), ('CENTRAL', 'B', 1)"));
    FrmInventarioAlmacen f(t.app());
    f.show();
    // The valuation note stands right under "Valorado".
    const auto *nota = f.findChild<QLabel *>(QStringLiteral("Label2"));
    ASSERT_NE(nota, nullptr);
    EXPECT_EQ(nota->text(), QStringLiteral("(Valoracion sin incluir impuestos)"));
    const auto *columna = qobject_cast<QBoxLayout *>(f.layout());
    ASSERT_NE(columna, nullptr);
    EXPECT_EQ(columna->indexOf(nota), columna->indexOf(f.Check1) + 1);
    f.Check1->setChecked(true);
    f.Command1->click();
    ASSERT_EQ(f.List2->count(), 3);
    EXPECT_EQ(f.List2->item(0)->text(), QStringLiteral("A  Agua  1  0,34"));
    EXPECT_EQ(f.List2->item(1)->text(), QStringLiteral("B  Bravas  1  0,34"));
    EXPECT_EQ(f.List2->item(2)->text(), QStringLiteral("Total valorado  0,68"));
}

TPV_ENGINE_TEST_SUITE(FichaArticuloTest);

} // namespace
