// The goods-receipt screen worked by touch: the keypad and the letter
// keyboard follow the field, a deleted line leaves the totals at once, a
// refused save keeps the screen and its lines, the price with VAT included
// becomes net, the supplier-order twin proposes its next number, Enter
// on the header's lists moves on to the next field, the search on the entry
// line scrolls its line up, and the cost update shows the hourglass.
#include "backoffice/frm_entradas_mercancia.h"
#include "backoffice/frm_buscar.h"

#include "core/mensajes.h"
#include "platform/connection.h"
#include "core/articulos.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <QProgressBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace tpv;
using Col = FrmEntradasMercancia::Columna;

class EntradasMercanciaScreen : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO Proveedores (CIF, Nombre) VALUES ('B2', 'Zumos'), ('A1', 'Aguas')"));
        db().execute(QStringLiteral("INSERT INTO Almacenes (Codigo, Nombre) VALUES ('CENTRAL', 'Central')"));
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion) VALUES ('A', 'Agua'), ('B', 'Zumo')"));
    }

    // A line typed on the entry row as the search would leave it.
    void lineaEnEntrada(FrmEntradasMercancia &e, const char *codigo, const char *iva)
    {
        const int r = e.UltimaLinea;
        for (int c = 0; c < Col::NumColumnas; ++c)
            e.MshEntrada->setItem(r, c, new QTableWidgetItem());
        e.MshEntrada->item(r, Col::ColDescripcion)->setText(QString::fromLatin1(codigo));
        e.MshEntrada->item(r, Col::ColCodigo)->setText(QString::fromLatin1(codigo));
        e.MshEntrada->item(r, Col::ColIva)->setText(QString::fromLatin1(iva));
        e.MshEntrada->item(r, Col::ColAceptada)->setText(QStringLiteral("1"));
        e.MshEntrada->insertRow(e.MshEntrada->rowCount());
        ++e.UltimaLinea;
        e.MshEntrada->setCurrentCell(r, Col::ColCantidad);
    }

    void teclea(FrmEntradasMercancia &e, int col, const char *texto)
    {
        e.MshEntrada->setCurrentCell(e.MshEntrada->currentRow(), col);
        for (const char *p = texto; *p; ++p)
            if (*p == ',')
                e.FpComa->click();
            else
                e.FpNumeros[*p - '0']->click();
    }
};

TEST_P(EntradasMercanciaScreen, KeysFollowTheFieldAndTheTotalsFollowTheLines)
{
    FrmEntradasMercancia e(t.app());
    e.show();
    EXPECT_EQ(e.CmbProveedor->currentText(), QStringLiteral("Aguas"));  // by name
    EXPECT_EQ(e.CifProveedor, QStringLiteral("A1"));
    EXPECT_EQ(e.CodigoAlmacen, QStringLiteral("CENTRAL"));
    // The letters type into the document number; with the channel they do nothing.
    e.FbTeclado[2]->click();
    e.FpNumeros[7]->click();
    EXPECT_EQ(e.TxtDocumento->text(), QStringLiteral("E7"));
    e.CampoTeclado = 1;
    e.FbTeclado[2]->click();
    e.FpNumeros[3]->click();
    EXPECT_EQ(e.TxtCanal->text(), QStringLiteral("1"));
    e.FpNumeros[3]->click();
    EXPECT_EQ(e.TxtCanal->text(), QStringLiteral("0"));
    e.CampoTeclado = 3;
    e.FpEnter->click();
    ASSERT_TRUE(e.MshEntrada->isVisible());

    lineaEnEntrada(e, "A", "21");
    e.CampoTeclado = 4;
    teclea(e, Col::ColCantidad, "2");
    teclea(e, Col::ColPrecio, "10");
    teclea(e, Col::ColDto, "15");
    EXPECT_EQ(e.MshEntrada->item(1, Col::ColPvp)->text(), QStringLiteral("17,00"));
    EXPECT_EQ(e.MshEntrada->item(1, Col::ColIvaTotal)->text(), QStringLiteral("3,57"));
    // The figures read right-aligned, the description as typed.
    for (const int c : {Col::ColCantidad, Col::ColPrecio, Col::ColDto, Col::ColPvp})
        EXPECT_EQ(e.MshEntrada->item(1, c)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter)) << c;
    EXPECT_EQ(e.MshEntrada->item(1, Col::ColDescripcion)->textAlignment() & Qt::AlignRight, 0);
    e.fpBtn3->click();  // "1" left of the discount
    EXPECT_EQ(e.MshEntrada->item(1, Col::ColDto)->text(), QStringLiteral("1"));
    lineaEnEntrada(e, "B", "21,00");
    teclea(e, Col::ColCantidad, "1");
    teclea(e, Col::ColPrecio, "5");
    EXPECT_EQ(e.MshSubTotales->item(1, 1)->text(), QStringLiteral("24,80"));  // one rate
    EXPECT_TRUE(e.MshSubTotales->item(2, 0)->text().isEmpty());
    // Unticked, ticked again (the tick is the screen's picture), then
    // deleted: the totals follow at once.
    const auto tick = [&e](int fila) { return e.MshEntrada->item(fila, Col::ColAceptar)->data(Qt::DecorationRole).value<QPixmap>(); };
    e.MshEntrada->setCurrentCell(2, Col::ColAceptar);
    e.MarcaLineaAceptada();
    EXPECT_TRUE(tick(2).isNull());
    EXPECT_EQ(e.MshTotales->item(1, 0)->text(), QStringLiteral("19,80"));
    e.MarcaLineaAceptada();
    EXPECT_EQ(tick(2).toImage(), ui::FrmDibujosMesas::Menosusado(29).toImage());
    e.MshEntrada_KeyDown(46);
    EXPECT_EQ(e.MshTotales->item(1, 0)->text(), QStringLiteral("19,80"));
    EXPECT_EQ(e.UltimaLinea, 2);
    // Price with VAT included: 121 at 21 % becomes 100.
    e.MshEntrada->setCurrentCell(1, Col::ColPrecio);
    e.MshEntrada->item(1, Col::ColPrecio)->setText(QStringLiteral("121"));
    e.fpBtn1->click();
    EXPECT_EQ(e.MshEntrada->item(1, Col::ColPrecio)->text(), QStringLiteral("100,00"));
    e.fpBtn1->click();  // nothing records the first: divided again
    EXPECT_EQ(e.MshEntrada->item(1, Col::ColPrecio)->text(), QStringLiteral("82,64"));
    // ENTER on the document number walks into the lines at the description,
    // with the hint for the search.
    e.CampoTeclado = 3;
    e.FpEnter->click();
    EXPECT_EQ(e.CampoTeclado, 4);
    EXPECT_EQ(e.MshEntrada->currentRow(), 1);
    EXPECT_EQ(e.MshEntrada->currentColumn(), Col::ColDescripcion);
    EXPECT_EQ(e.Label9->text(), QStringLiteral("Pulse Boton para buscar articulos"));
    EXPECT_TRUE(e.Label9->isVisibleTo(&e));
    // The hint follows the column: the factor names its search, the typed
    // columns show none.
    struct Caso {
        int columna;
        const char *hint;  // nullptr: hidden
    };
    for (const Caso &c : {Caso{Col::ColFactor, "Pulse Boton  para buscar"}, Caso{Col::ColCantidad, nullptr},
                          Caso{Col::ColDescripcion, "Pulse Boton para buscar Articulos"}}) {
        SCOPED_TRACE(c.columna);
        e.MshEntrada->setCurrentCell(1, c.columna);
        EXPECT_EQ(e.Label9->isVisibleTo(&e), c.hint != nullptr);
        if (c.hint) {
            EXPECT_EQ(e.Label9->text(), QString::fromUtf8(c.hint));
        }
    }
    e.FpNumeros[4]->click();  // the description takes no digit
    EXPECT_EQ(e.MshEntrada->item(1, Col::ColDescripcion)->text(), QStringLiteral("A"));
}

// More than five rates: each accepted line whose rate finds no slot is
// told at every recalculation and left out of the totals; a line chosen
// but not yet worked out takes no slot.
TEST_P(EntradasMercanciaScreen, EveryLineBeyondFiveRatesIsToldAtEachRecalculation)
{
    FrmEntradasMercancia e(t.app());
    e.show();
    e.TxtDocumento->setText(QStringLiteral("6"));
    e.FpEnter->click();
    e.CampoTeclado = 4;
    for (const char *iva : {"0", "4", "5", "10", "21"}) {
        lineaEnEntrada(e, "A", iva);
        teclea(e, Col::ColCantidad, "1");
        teclea(e, Col::ColPrecio, "1");
    }
    lineaEnEntrada(e, "B", "7");
    e.RecalculaTotales();
    EXPECT_FALSE(e.Totales.ErrorIvas);  // its amount not worked out yet
    int avisos = 0;
    const auto avisa = [&](int veces) {
        for (int i = 0; i < veces; ++i)
            t.dialogs().expect(QStringLiteral("QMessageBox"), [&avisos](QDialog &d) {
                EXPECT_EQ(d.windowTitle(), QStringLiteral("Error en los IVAs"));
                ++avisos;
                d.accept();
            });
    };
    struct Paso {
        const char *que;
        int avisos;
        std::function<void()> hace;
    };
    const Paso pasos[] = {
        {"the sixth rate worked out", 1, [&] {
             teclea(e, Col::ColCantidad, "2");
             teclea(e, Col::ColPrecio, "3");
         }},
        {"its price typed again", 1, [&] { teclea(e, Col::ColPrecio, "0"); }},
        {"a second line of that rate", 2, [&] {
             lineaEnEntrada(e, "B", "7");
             teclea(e, Col::ColCantidad, "1");
             teclea(e, Col::ColPrecio, "1");
         }},
        {"that line unticked", 1, [&] {
             e.MshEntrada->setCurrentCell(7, Col::ColAceptar);
             e.MarcaLineaAceptada();
         }},
    };
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.que);
        avisos = 0;
        avisa(p.avisos);
        p.hace();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(avisos, p.avisos);
        EXPECT_TRUE(e.Totales.ErrorIvas);
        EXPECT_EQ(e.MshTotales->item(1, 0)->text(), QStringLiteral("5,00"));  // the five lines that fit
    }
    // The sixth rate's lines gone, nothing is told and the error clears.
    avisa(1);
    e.BorraLinea(7);
    e.BorraLinea(6);
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(e.Totales.ErrorIvas);
}

TEST_P(EntradasMercanciaScreen, ARefusedSaveKeepsTheScreenAndItsLines)
{
    FrmEntradasMercancia e(t.app());
    e.show();
    e.TxtDocumento->setText(QStringLiteral("9"));
    e.FpEnter->click();
    lineaEnEntrada(e, "A", "10");
    e.CampoTeclado = 4;
    teclea(e, Col::ColCantidad, "3");
    teclea(e, Col::ColPrecio, "2");
    e.TxtDocumento->setText(QStringLiteral("   "));
    e.TxtREf->setText(QStringLiteral("  "));
    e.TxtPedido->setText(QStringLiteral(" P7 "));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
    t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &d) {
        EXPECT_EQ(static_cast<QMessageBox &>(d).text(), QStringLiteral("Falta el número de documento del proveedor"));
        d.accept();
    });
    e.FpGrabar->click();
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(e.isVisible());
    // The header shows what a save stores: the reference "0", the order trimmed.
    EXPECT_EQ(e.TxtREf->text(), QStringLiteral("0"));
    EXPECT_EQ(e.TxtPedido->text(), QStringLiteral("P7"));
    EXPECT_EQ(e.MshEntrada->item(1, Col::ColCodigo)->text(), QStringLiteral("A"));
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) FROM EntradaMercancia")).value(0).toInt(), 0);

    // With its number the same lines are stored and the screen closes;
    // the average costs asked for run the bar over the recipes.
    db().execute(QStringLiteral("INSERT INTO Escandallos (Codigo, Descripcion) VALUES ('R1', 'Receta')"));
    db().execute(QStringLiteral("INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad) VALUES ('R1', 'A', 2)"));
    QList<int> pasos;
    int maximo = 0;
    QObject::connect(e.PrgStock, &QProgressBar::valueChanged, [&](int v) {
        pasos << v;
        maximo = e.PrgStock->maximum();
    });
    // The hourglass shows while the costs are written, the arrow after.
    const auto reloj = [] { return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor; };
    QList<bool> relojEnPasos;
    QObject::connect(e.PrgStock, &QProgressBar::valueChanged, [&](int) { relojEnPasos << reloj(); });
    e.TxtDocumento->setText(QStringLiteral("9"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
    e.FpGrabar->click();
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(relojEnPasos, (QList<bool>{true, true}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(pasos, (QList<int>{0, 1}));
    EXPECT_EQ(maximo, 2);  // one recipe and one
    EXPECT_TRUE(e.PrgStock->isHidden());
    EXPECT_EQ(db().query(QStringLiteral("SELECT Stock FROM MaestroArticulos WHERE Codigo = 'A'")).value(0).toDouble(), 3);
}

TEST_P(EntradasMercanciaScreen, TheSearchOnTheEntryLineScrollsItsLineToTheTop)
{
    // A long last purchase: the entry line sits at the foot of the grid.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET EsCompra = 1"));
    for (int i = 1; i <= 30; ++i)
        db().execute(QStringLiteral("INSERT INTO UltimaCompraProveedor (CIF, Linea, CodigoProducto, CantidadEntrada, "
                                    "PrecioEntrada, IvaAplicado) VALUES ('A1', ?, 'A', 1, 10000, 21)"),
                     {i});
    FrmEntradasMercancia e(t.app());
    e.show();
    e.TxtDocumento->setText(QStringLiteral("5"));
    e.FpEnter->click();
    ASSERT_EQ(e.UltimaLinea, 31);
    e.MshEntrada->scrollToTop();
    e.MshEntrada->setCurrentCell(e.UltimaLinea, Col::ColDescripcion);
    t.dialogs().expect(QStringLiteral("FrmBuscar"), [](QDialog &d) {
        auto &b = static_cast<FrmBuscar &>(d);
        b.seleccionaArticulo(QStringLiteral("B"));
        b.fpAceptar->click();
    });
    e.FpBuscar->click();
    t.dialogs().verifyAllShown();
    ASSERT_EQ(e.UltimaLinea, 32);
    EXPECT_EQ(e.MshEntrada->item(31, Col::ColCodigo)->text(), QStringLiteral("B"));
    EXPECT_EQ(e.MshEntrada->currentRow(), 31);
    EXPECT_EQ(e.MshEntrada->currentColumn(), Col::ColFactor);
    // Row 31 as near the top as the grid goes: the grid scrolled to its end.
    const QScrollBar *barra = e.MshEntrada->verticalScrollBar();
    EXPECT_GT(barra->maximum(), 0);
    EXPECT_EQ(barra->value(), barra->maximum());
}

// The separator keys type into the quantity, price and discount cells
// only: the receipt's follows the decimal-comma setting, the order's is
// always a comma, and a separator alone recalculates nothing.
TEST_P(EntradasMercanciaScreen, TheSeparatorKeysFollowTheScreenAndTheSetting)
{
    const struct {
        bool pedido;
        bool comaDecimal;
        const char *esperado;
    } casos[] = {{false, true, "1,"}, {false, false, "1."}, {true, true, "1,"}, {true, false, "1,"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.pedido ? "pedido " : "entrada ") + (c.comaDecimal ? "coma" : "punto"));
        t->state<ParametrosMoneda>().ComaDecimal = c.comaDecimal;
        FrmEntradasMercancia e(t.app(), nullptr, c.pedido);
        e.show();
        e.CampoTeclado = 3;
        e.TxtDocumento->setText(QStringLiteral("S1"));
        for (ui::TouchButton *b : {e.FpComa, e.fpPunto})
            b->click();
        EXPECT_EQ(e.TxtDocumento->text(), QStringLiteral("S1"));  // the header takes no separator
        e.FpEnter->click();
        ASSERT_TRUE(e.MshEntrada->isVisible());
        lineaEnEntrada(e, "A", "21");
        e.CampoTeclado = 4;
        teclea(e, Col::ColPrecio, "2");
        teclea(e, Col::ColCantidad, "1");
        const QString bruto = e.MshEntrada->item(1, Col::ColPvp)->text();
        for (ui::TouchButton *b : {e.FpComa, e.fpPunto}) {
            e.MshEntrada->item(1, Col::ColCantidad)->setText(QStringLiteral("1"));
            b->click();
            EXPECT_EQ(e.MshEntrada->item(1, Col::ColCantidad)->text(), QString::fromLatin1(c.esperado));
        }
        e.MshEntrada->item(1, Col::ColCantidad)->setText(QStringLiteral("3"));
        e.FpComa->click();
        EXPECT_EQ(e.MshEntrada->item(1, Col::ColPvp)->text(), bruto);  // "3," is not worked out
        e.MshEntrada->setCurrentCell(1, Col::ColDescripcion);
        e.FpComa->click();
        EXPECT_EQ(e.MshEntrada->item(1, Col::ColDescripcion)->text(), QStringLiteral("A"));
        e.reject();
    }
}

TEST_P(EntradasMercanciaScreen, TheOrderScreenProposesTheNextNumberAndWithoutSuppliersCloses)
{
    db().execute(QStringLiteral("INSERT INTO pedidos (npedido) VALUES ('7'), ('12'), ('3A')"));
    FrmEntradasMercancia pedidos(t.app(), nullptr, true);
    EXPECT_EQ(pedidos.objectName(), QStringLiteral("FrmEntra_Pedidos"));
    EXPECT_EQ(pedidos.TxtDocumento->text(), QStringLiteral("13"));
    EXPECT_EQ(pedidos.TxtPedido, nullptr);
    // The number's label names the order; the goods receipt's the document.
    ASSERT_NE(pedidos.findChild<QLabel *>(QStringLiteral("Label2")), nullptr);
    EXPECT_EQ(pedidos.findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("PEDIDO"));
    EXPECT_EQ(FrmEntradasMercancia(t.app()).findChild<QLabel *>(QStringLiteral("Label2"))->text(),
              QString::fromUtf8("NºDocumento"));
    // Another till stores order 13 meanwhile: the save is refused, the next
    // number proposed, and the order then goes in under it.
    pedidos.CampoTeclado = 3;
    pedidos.FpEnter->click();
    db().execute(QStringLiteral("INSERT INTO pedidos (npedido) VALUES ('13')"));
    t.dialogs().expect(QStringLiteral("QMessageBox"), platform::ScriptedDialogs::accept());
    EXPECT_FALSE(pedidos.GrabaSiSePermite());
    EXPECT_EQ(pedidos.TxtDocumento->text(), QStringLiteral("14"));
    EXPECT_TRUE(pedidos.GrabaSiSePermite());
    EXPECT_EQ(db().query(QStringLiteral("SELECT CodProveedor FROM pedidos WHERE npedido = '14'")).value(0).toString(),
              pedidos.CifProveedor);

    db().execute(QStringLiteral("DELETE FROM Proveedores"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("No existen proveedores. Definalos en el backoffice"));
        d.accept();
    });
    FrmEntradasMercancia sin(t.app());
    EXPECT_TRUE(sin.SinProveedores);
    EXPECT_TRUE(sin.List2.isEmpty());
}

TEST_P(EntradasMercanciaScreen, EnterOnTheSupplierAndWarehouseListsMovesToTheNextField)
{
    FrmEntradasMercancia e(t.app());
    e.show();
    QCoreApplication::processEvents();
    e.CmbProveedor->setFocus();
    QTest::keyClick(e.CmbProveedor, Qt::Key_Return);
    EXPECT_EQ(e.focusWidget(), e.Cmbalmacen);
    // Reached from the keyboard, the warehouse list opens at once.
    QCoreApplication::processEvents();
    EXPECT_TRUE(e.Cmbalmacen->view()->isVisible());
    e.Cmbalmacen->hidePopup();
    QCoreApplication::processEvents();
    e.Cmbalmacen->setFocus();
    QTest::keyClick(e.Cmbalmacen, Qt::Key_Enter);
    EXPECT_EQ(e.focusWidget(), e.TxtDocumento);
    EXPECT_EQ(e.CmbProveedor->currentText(), QStringLiteral("Aguas"));  // the choice stays
    EXPECT_TRUE(e.isVisible());
}

// Leaving the typed number for another field opens its lines, as ENTER does;
// once they are shown, moving between the fields keeps the lines entered.
// On the order screen leaving the number, or Enter on it, only moves on:
// the keypad's ENTER loads it.
TEST_P(EntradasMercanciaScreen, LeavingTheNumberForAnotherFieldConfirmsIt)
{
    for (const bool pedido : {false, true}) {
        SCOPED_TRACE(pedido ? "order" : "receipt");
        FrmEntradasMercancia e(t.app(), nullptr, pedido);
        e.show();
        e.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
        e.TxtDocumento->setFocus();
        e.TxtDocumento->setText(QStringLiteral("9"));
        e.TxtREf->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(e.MshEntrada->isVisible(), !pedido);
        e.TxtDocumento->setFocus();
        QTest::keyClick(e.TxtDocumento, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(e.MshEntrada->isVisible(), !pedido);
        if (pedido) {
            EXPECT_NE(e.focusWidget(), e.TxtDocumento);
            e.CampoTeclado = 3;
            e.FpEnter->click();
            ASSERT_TRUE(e.MshEntrada->isVisible());
        }
        EXPECT_TRUE(e.EntradaNueva);
        lineaEnEntrada(e, "A", "10");
        e.TxtDocumento->setFocus(Qt::MouseFocusReason);
        e.TxtREf->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(e.MshEntrada->item(1, Col::ColCodigo)->text(), QStringLiteral("A"));
    }
}

// A new order without a last purchase shows its entry line and empty totals;
// a stored one its lines and no entry line, the cursor staying on its last
// line at the end of a row.
TEST_P(EntradasMercanciaScreen, TheOrderNumberLoadsAStoredOrderOrANewOneWithEmptyTotals)
{
    LineaEntrada l;
    l.CodigoProducto = QStringLiteral("A");
    l.Descripcion = QStringLiteral("Agua");
    l.CantidadEntrada = 2;
    l.PrecioEntrada = ADiezmilesimas(5);
    l.IvaAplicado = 21;
    RecalculaLinea(l, false);
    EntradaMercancia guardada;
    guardada.CifProveedor = QStringLiteral("A1");
    guardada.CodigoAlmacen = QStringLiteral("CENTRAL");
    guardada.NFactura = QStringLiteral("50");
    guardada.EsPedido = true;
    guardada.Lineas = {l, l};
    GrabaEntradaMercancia(t.app(), guardada);
    db().execute(QStringLiteral("DELETE FROM UltimaCompraProveedor"));

    FrmEntradasMercancia e(t.app(), nullptr, true);
    e.show();
    e.TxtDocumento->setText(QStringLiteral("51"));
    e.CampoTeclado = 3;
    e.FpEnter->click();
    EXPECT_TRUE(e.FpBuscar->isEnabled());
    EXPECT_EQ(e.MshEntrada->rowCount(), 2);
    EXPECT_EQ(e.UltimaLinea, 1);
    EXPECT_EQ(e.MshEntrada->currentRow(), 1);
    EXPECT_TRUE(e.MshTotales->item(1, 2)->text().isEmpty());
    EXPECT_TRUE(e.MshSubTotales->item(1, 1)->text().isEmpty());

    e.CmbProveedor_Click();
    e.TxtDocumento->setText(QStringLiteral("50"));
    e.CampoTeclado = 3;
    e.FpEnter->click();
    EXPECT_EQ(e.Label9->text(), QStringLiteral("Albaran ya existente"));
    EXPECT_FALSE(e.FpBuscar->isEnabled());
    EXPECT_EQ(e.MshEntrada->rowCount(), 3);
    EXPECT_EQ(e.UltimaLinea, 3);
    EXPECT_EQ(e.MshTotales->item(1, 2)->text(), QStringLiteral("24,20"));
    e.MshEntrada->setCurrentCell(2, Col::ColDto);
    e.MshEntrada_KeyDown(13);
    EXPECT_EQ(e.MshEntrada->currentRow(), 2);
    EXPECT_EQ(e.MshEntrada->currentColumn(), Col::ColDescripcion);

    // The channel set from the keypad is the one the save stores: the
    // lines computed after it carry no VAT, as the stored ones will.
    e.CmbProveedor_Click();
    e.TxtDocumento->setText(QStringLiteral("52"));
    e.CampoTeclado = 3;
    e.FpEnter->click();
    lineaEnEntrada(e, "A", "21");
    e.CampoTeclado = 1;
    e.FpNumeros[1]->click();
    EXPECT_EQ(e.TxtCanal->text(), QStringLiteral("1"));
    EXPECT_TRUE(e.SinIvaCanal);
    e.CampoTeclado = 4;
    teclea(e, Col::ColCantidad, "2");
    teclea(e, Col::ColPrecio, "5");
    EXPECT_EQ(e.MshTotales->item(1, 2)->text(), QStringLiteral("10,00"));
    ASSERT_TRUE(e.GrabaSiSePermite());
    EXPECT_EQ(db().query(QStringLiteral("SELECT Total FROM EntradaMercancia WHERE NFactura = '52'")).value(0).toLongLong(),
              1000);
}

// "Pago caja" asks before it switches on, makes the receipt an invoice when
// asked to, and its look follows its state on both screens (on while the
// payment is asked, once the receipt was made an invoice).
TEST_P(EntradasMercanciaScreen, PayFromTheTillAsksAndItsLookFollowsIt)
{
    namespace D = ui::FrmDibujosMesas;
    const QString q1 = QStringLiteral("¿Desea facturar esta entrada de mercancia?") + QChar(13)
                       + QStringLiteral("SOLO PAGOS POR CAJA");
    const QString factura = QStringLiteral("NO esta marcado como factura") + QChar(13)
                            + QStringLiteral("¿Desea que active la ocion es factura?");
    for (const bool pedido : {false, true}) {
        SCOPED_TRACE(pedido ? "order" : "receipt");
        FrmEntradasMercancia e(t.app(), nullptr, pedido);
        const auto encendido = [&] {
            return e.FpFacturar->picture().toImage()
                       == (pedido ? D::ImageList48(39) : D::ImageList128(12)).toImage()
                   && (pedido ? e.FpFacturar->backColor() : e.FpFacturar->foreColor()) == QColor(255, 0, 0);
        };
        const auto apagado = [&] {
            return e.FpFacturar->picture().toImage() == D::ImageList48(37).toImage()
                   && (pedido ? e.FpFacturar->backColor() == QColor(0x40, 0x40, 0x40)
                              : e.FpFacturar->foreColor() == QColor(0x1C, 0x1C, 0x1C));
        };
        EXPECT_TRUE(apagado());
        // Answers in turn: yes (Command1) or no (Command2), each checking the
        // question and, when asked, the look while it is shown.
        const auto responde = [&](const QString &pregunta, bool si, std::function<bool()> aspecto = {}) {
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&, pregunta, si, aspecto](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, pregunta);
                if (aspecto) {
                    EXPECT_TRUE(aspecto());
                }
                platform::ScriptedDialogs::clickButton(si ? QStringLiteral("Command1") : QStringLiteral("Command2"))(d);
            });
        };
        // Not an invoice, and not made one: off, unticked.
        responde(factura, false);
        e.FpFacturar->click();
        t.dialogs().verifyAllShown();
        EXPECT_FALSE(e.Check1->isChecked());
        EXPECT_FALSE(e.PagoPorCaja);
        EXPECT_TRUE(apagado());
        // Made an invoice, the payment declined: ticked, off.
        responde(factura, true);
        responde(q1, false, encendido);
        e.FpFacturar->click();
        t.dialogs().verifyAllShown();
        EXPECT_TRUE(e.Check1->isChecked());
        EXPECT_FALSE(e.PagoPorCaja);
        EXPECT_TRUE(apagado());
        // An invoice: asked once, on; pressed again, off without a question.
        responde(q1, true, apagado);
        e.FpFacturar->click();
        t.dialogs().verifyAllShown();
        EXPECT_TRUE(e.PagoPorCaja);
        EXPECT_TRUE(encendido());
        e.FpFacturar->click();
        EXPECT_FALSE(e.PagoPorCaja);
        EXPECT_TRUE(apagado());
    }
}

// The search a typed key opens on a line with no article keeps the
// purchase-only mode the dialog was left in: the shop's one kept dialog
// still offers the bought articles after F2 set it, a restaurant's new one
// lists them all. A cancelled search still takes the typed digit.
TEST_P(EntradasMercanciaScreen, ASearchOpenedByTypingKeepsThePurchaseMode)
{
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET EsCompra = 1"));
    for (const bool tienda : {true, false}) {
        SCOPED_TRACE(tienda);
        t->state<ParametrosPantallaVentas>().EsTienda = tienda;
        RecargaArticulos(t.app());
        FrmEntradasMercancia e(t.app());
        e.show();
        e.TxtDocumento->setText(QStringLiteral("K1"));
        e.FpEnter->click();
        ASSERT_EQ(e.UltimaLinea, 1);
        e.MshEntrada->setCurrentCell(1, Col::ColDescripcion);
        t.dialogs().expect(QStringLiteral("FrmBuscar"), [](QDialog &d) {
            auto &b = static_cast<FrmBuscar &>(d);
            EXPECT_TRUE(b.EstamosCompras);
            b.seleccionaArticulo(QStringLiteral("A"));
            b.fpAceptar->click();
        });
        e.MshEntrada_KeyDown(113);
        ASSERT_EQ(e.UltimaLinea, 2);
        e.MshEntrada->setCurrentCell(2, Col::ColCantidad);
        bool compras = !tienda;
        t.dialogs().expect(QStringLiteral("FrmBuscar"), [&compras](QDialog &d) {
            compras = static_cast<FrmBuscar &>(d).EstamosCompras;
            static_cast<FrmBuscar &>(d).fpSalir->click();
        });
        e.MshEntrada_KeyDown(53);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(compras, tienda);
        EXPECT_EQ(e.MshEntrada->item(2, Col::ColCantidad)->text(), QStringLiteral("5"));
        EXPECT_TRUE(e.MshEntrada->item(2, Col::ColPvp)->text().isEmpty());
        EXPECT_EQ(e.UltimaLinea, 2);
    }
}

TPV_ENGINE_TEST_SUITE(EntradasMercanciaScreen);

} // namespace
