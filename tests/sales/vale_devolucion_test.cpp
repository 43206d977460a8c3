// Return vouchers redeemed on the payment screen, on both engines: the
// voucher's amount comes off the sale, the sale stores its voucher line and
// the voucher is redeemed once; leaving the screen gives it back; a voucher
// worth more than the sale makes the sale a delivery note owing the rest.
#include "payment/vales_devolucion.h"

#include "core/data_environment.h"
#include "core/formato.h"
#include "core/lineas_mesa.h"
#include "platform/vb_format.h"
#include "orders/cargar_mesa.h"
#include "payment/frm_cobrar.h"
#include "payment/frm_dos_cobros.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/panel_articulos.h"
#include "startup/formas_pago_iva.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "core/venta_abierta.h"
#include "state/parametros_documentos.h"
#include "support/till_test.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// Blanks and leading zeros go, and reading stops at the first character that is no digit, so "7,5"
// gives 7. A text without a leading number gives "0" rather than an empty text.
TEST(ValeDevolucion, TheTypedNumberIsTheWholeNumberItStartsWith)
{
    const std::pair<const char *, const char *> casos[] = {
        {"000123", "123"}, {" 123 ", "123"}, {"12abc", "12"}, {"abc", "0"}, {"", "0"}, {"7,5", "7"}};
    for (const auto &[texto, numero] : casos)
        EXPECT_EQ(NormalizaNumeroVale(QString::fromUtf8(texto)), QString::fromUtf8(numero)) << texto;
    // The short form keeps the two letters and drops the zeros after them.
    EXPECT_EQ(NumeroCortoVale(QStringLiteral("AA0000000000012")), QStringLiteral("AA12"));
}

TEST(ValeDevolucion, AVoucherOverSeveralRatesIsSharedOutToTheCent)
{
    // 1000 cents do not divide by three: shares of 333 would add up to 999. The lines must still
    // total exactly -1000, so the odd cent has to land on one of them.
    ValeDevolucion v;
    v.Documento = QStringLiteral("AA0000000000012");
    v.Importe = -1000;
    v.FilasD = 3;
    v.TiposIva = {4, 10, 21};
    const QList<LineaTicket> l = LineasValeDevolucion(v, false, QStringLiteral("1"));
    ASSERT_EQ(l.size(), 3);
    Centimos suma = 0;
    for (const LineaTicket &x : l) {
        EXPECT_EQ(x.Codigo, QStringLiteral("0097"));
        EXPECT_EQ(x.TipoArticulo, QStringLiteral("K"));
        EXPECT_EQ(x.Descripcion, QStringLiteral("Vale devolucion (AA12)"));
        suma += ACentimos(x.Precio);
    }
    EXPECT_EQ(suma, -1000);
    // The rates are handed out in the order of TiposIva, so the second line has the second rate.
    EXPECT_EQ(l.at(1).IvaArticulo, 10);
    // One "D" line: one voucher line at the first rate, kind "D" when a new voucher follows.
    v.FilasD = 1;
    // With a single line there is nothing to share: it takes the full -10,00 at 4, the first rate,
    // although three rates are still listed.
    const QList<LineaTicket> una = LineasValeDevolucion(v, true, QStringLiteral("1"));
    ASSERT_EQ(una.size(), 1);
    EXPECT_EQ(una.first().Precio, -10);
    EXPECT_EQ(una.first().IvaArticulo, 4);
    EXPECT_EQ(una.first().TipoArticulo, QStringLiteral("D"));
}

// Runs the sales screen with scripted dialogs and checks the outcome in the database. Vouchers are
// written straight into the sales tables under series Z, which keeps them apart from the sales the
// screen stores.
class ValeDevolucionScreen : public test::TillTest
{
protected:
    // The sale state is loaded before the screen opens, and the table is read afterwards, so mesa
    // is the one the screen works on.
    void SetUp() override
    {
        TillTest::SetUp();
        loadSaleStateWithoutTicket();
        screen = openSalesScreen();
        mesa = t->state<EstadoVenta>().MesaActual;
    }

    db::Connection &sesion() { return t->state<DataEnvironment>().Connection1().session(); }

    // Stores an unredeemed voucher as a delivery note, type A, with one "D" line. The amount is
    // negative and in euros: -1.5 is a voucher of 150 cents.
    void vale(const QString &numero, double importe, QDate fecha = QDate(2024, 3, 1))
    {
        // The number is padded to 13 digits, so "12" becomes AZ0000000000012.
        const QString doc = QStringLiteral("AZ%1").arg(numero.toLongLong(), 13, 10, QChar(u'0'));
        sesion().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Numero, Tipo, Importe, Fecha, Procesado, Caja, Serie, Z) "
                                        "VALUES (?, ?, 'A', ?, ?, ?, '1', 'Z', 0)"),
                         {doc, numero, importe, fecha, false});
        sesion().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, CodigoArticulo, TipoArticulo, Numerico, IvaArticulo, Cantidad) "
                                        "VALUES (?, '0001', 'D', ?, 10, -1)"),
                         {doc, importe});
    }
    // Finds the voucher by number within series Z. Where two documents share a number this is
    // ambiguous, so such tests ask by Documento instead.
    bool redimido(const QString &numero)
    {
        return sesion().query(QStringLiteral("SELECT Procesado FROM VentasSinZeta WHERE Numero = ? AND Serie = 'Z'"), {numero})
            .yes(QStringLiteral("Procesado"));
    }

    // On the payment screen: the voucher key with the typed number, the
    // value question answered yes (when `valor`), then `luego`.
    void pagaConVale(const QString &tecleado, bool valor, std::function<void(FrmCobrar &)> luego,
                     const QString &aviso = QString())
    {
        // The dialogs are scripted before the click that opens them, because the click does not
        // return until they are closed. Those opened from the payment screen are scripted inside
        // its own handler.
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [=, this](QDialog &d) {
            auto &cobrar = static_cast<FrmCobrar &>(d);
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [tecleado](QDialog &k) {
                static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(tecleado);
                k.accept();
            });
            // Pass false when the voucher will not be found, as the value question is then never
            // asked.
            if (valor)
                t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
            if (!aviso.isEmpty())
                t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this, aviso](QDialog &m) {
                    EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, aviso);
                    m.accept();
                });
            // Focus is first put elsewhere, so the check after the click proves that the voucher
            // key itself moved it to txtTarjeta.
            cobrar.CmdCobrar->setFocus();
            cobrar.FpTarjetaRegalo->click();
            EXPECT_EQ(cobrar.focusWidget(), cobrar.txtTarjeta);  // ready for the next card
            luego(cobrar);
        });
        // The whole payment, luego included, runs within this click; the check after it catches a
        // scripted dialog that never came up.
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
    }

    // Declared in the derived fixture, so it is destroyed before the members of the base class.
    std::unique_ptr<FrmVentasTactilSuper> screen;
    QString mesa;
};

TEST_P(ValeDevolucionScreen, AVoucherPaysPartOfTheSaleOnceAndTheRestIsPaidInCash)
{
    vale(QStringLiteral("12"), -1.5);
    screen->panelArticulos->BtArticulo[0]->click();
    screen->panelArticulos->BtArticulo[1]->click();
    const Centimos total = ACentimos(screen->LblTotal->text());
    // The sale must be worth more than the voucher, or it would turn into a delivery note instead
    // of a ticket.
    ASSERT_GT(total, 150);
    pagaConVale(QStringLiteral("000012"), true, [&](FrmCobrar &c) {
        EXPECT_EQ(c.sesion().TotalCentimos(), total - 150);
        EXPECT_EQ(c.DocumentoBuscado(), QStringLiteral("AZ0000000000012"));
        // Redeemed with the sale, not while the payment is open.
        EXPECT_FALSE(redimido(QStringLiteral("12")));
        // The table still holds just its two articles: the voucher belongs to the payment and is
        // not written to the table.
        EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 2);
        c.CmdCobrar->click();
    });
    // Leaves out the voucher's own header, which is in the same table under series Z.
    db::Recordset cab = sesion().query(QStringLiteral("SELECT Documento, Importe, Tipo FROM VentasSinZeta WHERE Serie <> 'Z'"));
    ASSERT_EQ(cab.recordCount(), 1);
    // The sale is stored net of the voucher: one of 5,00 paid with this voucher would be stored as
    // 3,50.
    EXPECT_EQ(ACentimos(cab.number(QStringLiteral("Importe"))), total - 150);
    EXPECT_EQ(cab.text(QStringLiteral("Tipo")), QStringLiteral("T"));
    const db::Recordset linea = sesion().query(
        QStringLiteral("SELECT TipoArticulo, Numerico FROM LineasVentasSinZeta WHERE Documento = ? AND CodigoArticulo = '0097'"),
        {cab.text(QStringLiteral("Documento"))});
    // The voucher shows up as one line of kind K, since no new voucher follows, and its negative
    // amount accounts for the reduced total.
    ASSERT_EQ(linea.recordCount(), 1);
    EXPECT_EQ(linea.text(QStringLiteral("TipoArticulo")), QStringLiteral("K"));
    EXPECT_EQ(ACentimos(linea.number(QStringLiteral("Numerico"))), -150);
    EXPECT_TRUE(redimido(QStringLiteral("12")));

    // The same number again finds nothing.
    screen->panelArticulos->BtArticulo[0]->click();
    const Centimos otro = ACentimos(screen->LblTotal->text());
    // A redeemed voucher is treated like an unknown one: a notice, no value question and an
    // unchanged total.
    pagaConVale(QStringLiteral("12"), false, [&](FrmCobrar &c) {
        EXPECT_EQ(c.sesion().TotalCentimos(), otro);
        c.cmdSalir->click();
    }, QStringLiteral("Documento no encontrado"));
}

// On a table whose prices exclude VAT the voucher takes off its value, not
// its value with the tax added again.
TEST_P(ValeDevolucionScreen, OnATableWithoutVatAVoucherTakesOffItsValue)
{
    // The voucher is worth 1,10 with its 10% tax already inside. Adding the tax again would take
    // off 1,21, so the checks below ask for exactly 110 cents.
    vale(QStringLiteral("14"), -1.1);
    sesion().execute(QStringLiteral("UPDATE DefMesas SET DesactivaIva = ? WHERE nMesa = ?"), {true, mesa});
    // The table is loaded again after the update, so that the open sale takes up the new setting
    // before articles are added.
    CargarMesa(t.app(), mesa);
    screen->panelArticulos->BtArticulo[0]->click();
    screen->panelArticulos->BtArticulo[1]->click();
    Centimos aPagar = 0;
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &c = static_cast<FrmCobrar &>(d);
        ASSERT_FALSE(c.ComoTaIva);
        // The amount due is read from the payment itself, before the voucher, and serves as the
        // base for both later checks.
        aPagar = c.sesion().TotalCentimos();
        ASSERT_GT(aPagar, 110);
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("14"));
            k.accept();
        });
        t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
        c.FpTarjetaRegalo->click();
        EXPECT_EQ(c.sesion().TotalCentimos(), aPagar - 110);
        c.CmdCobrar->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    db::Recordset cab = sesion().query(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Serie <> 'Z'"));
    ASSERT_EQ(cab.recordCount(), 1);
    // The stored amount must agree with what the payment screen showed, not just the figure on
    // screen.
    EXPECT_EQ(ACentimos(cab.number(QStringLiteral("Importe"))), aPagar - 110);
    EXPECT_TRUE(redimido(QStringLiteral("14")));
}

// A refund ticket paid by the voucher's method (its own record declared
// it) is a voucher too; one number may be a delivery note's and a ticket's,
// each offered by its code. The declared one pays part of the sale by that
// method: the sale keeps its whole amount, no voucher line.
TEST_P(ValeDevolucionScreen, ADeclaredVoucherPaysPartOfTheSaleByItsMethodAndTheSaleStaysWhole)
{
    // Two vouchers share the number 5: a delivery note worth 1,00 and a refund ticket worth 1,20.
    // The different amounts show which of them was spent.
    vale(QStringLiteral("5"), -1);
    const QString declarado = QStringLiteral("TZ0000000000005");
    // What sets this one apart is its type T, the payment method VAL, the document it cancels and
    // the mark D in Rectificacion.
    sesion().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Numero, Tipo, Importe, Fecha, Procesado, Caja, Serie, Z, "
                                    "FormaPago, DocumentoAnula, Rectificacion) VALUES (?, '5', 'T', -1.2, ?, ?, '1', 'Z', 0, 'VAL', "
                                    "'TZ0000000000001', 'D')"),
                     {declarado, QDate(2024, 3, 1), false});
    sesion().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, CodigoArticulo, TipoArticulo, Numerico, IvaArticulo, "
                                    "Cantidad) VALUES (?, '0001', 'D', -1.2, 10, -1)"),
                     {declarado});
    // Both are found, the delivery note first. Importe is in cents and negative, so -1.2 in the
    // table reads as -120.
    const QList<ValeDevolucion> vales = BuscaValesDevolucion(t.app(), QStringLiteral("5"));
    ASSERT_EQ(vales.size(), 2);
    EXPECT_FALSE(vales.at(0).Declarado);
    EXPECT_TRUE(vales.at(1).Declarado);
    EXPECT_EQ(vales.at(1).Importe, -120);

    screen->panelArticulos->BtArticulo[0]->click();
    const Centimos total = ACentimos(screen->LblTotal->text());
    // The sale has to exceed 1,20, since a declared voucher worth more than the sale is refused.
    ASSERT_GT(total, 120);
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("5"));
            k.accept();
        });
        // The vouchers are offered one after another. Command2 declines the first, which must lead
        // on to the second and leave the first unspent.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("Vale AZ5 por valor de ")));
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command2"))(m);
        });
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("Vale TZ5 por valor de 1,20 ")));
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
        });
        // Accepting the declared voucher opens the split payment with its method and 120 cents
        // already filled in. The sale is finished from this dialog, so CmdCobrar on the payment
        // screen is not pressed.
        t.dialogs().expect(QStringLiteral("Frm2CobrosVale"), [&](QDialog &q) {
            auto &dos = static_cast<FRm2CobrosZapper &>(q);
            EXPECT_EQ(dos.sesion().Forma1().Codigo, QStringLiteral("VAL"));
            EXPECT_EQ(ACentimos(dos.LblCobradoA->caption()), 120);
            dos.CmdCobrar->click();
        });
        cobrar.FpTarjetaRegalo->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    const db::Recordset cab = sesion().query(
        QStringLiteral("SELECT Documento, Importe, FormaPago1, Importe1 FROM VentasSinZeta WHERE Serie <> 'Z'"));
    ASSERT_EQ(cab.recordCount(), 1);
    EXPECT_EQ(ACentimos(cab.number(QStringLiteral("Importe"))), total);
    EXPECT_EQ(cab.text(QStringLiteral("FormaPago1")), QStringLiteral("VAL"));
    EXPECT_EQ(ACentimos(cab.number(QStringLiteral("Importe1"))), 120);
    EXPECT_TRUE(sesion().query(QStringLiteral("SELECT Documento FROM LineasVentasSinZeta WHERE CodigoArticulo = '0097'")).isEmpty());
    EXPECT_TRUE(sesion().query(QStringLiteral("SELECT Procesado FROM VentasSinZeta WHERE Documento = ?"), {declarado})
                    .yes(QStringLiteral("Procesado")));
    // The delivery note's voucher, declined, is still there.
    const QList<ValeDevolucion> quedan = BuscaValesDevolucion(t.app(), QStringLiteral("5"));
    // Only the declared voucher was used up, so a new search by the shared number finds just the
    // delivery note's.
    ASSERT_EQ(quedan.size(), 1);
    EXPECT_FALSE(quedan.first().Declarado);
}

// A declared voucher worth more than the sale is not spent on it: the rest
// could only be handed back as a voucher declared a second time.
TEST_P(ValeDevolucionScreen, ADeclaredVoucherWorthMoreThanTheSaleIsRefused)
{
    // This voucher is worth 100,00, far more than the single article sold below.
    const QString declarado = QStringLiteral("TZ0000000000006");
    sesion().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Numero, Tipo, Importe, Fecha, Procesado, Caja, Serie, Z, "
                                    "FormaPago, DocumentoAnula, Rectificacion) VALUES (?, '6', 'T', -100, ?, ?, '1', 'Z', 0, 'VAL', "
                                    "'TZ0000000000001', 'D')"),
                     {declarado, QDate(2024, 3, 1), false});
    sesion().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, CodigoArticulo, TipoArticulo, Numerico, IvaArticulo, "
                                    "Cantidad) VALUES (?, '0001', 'D', -100, 10, -1)"),
                     {declarado});
    screen->panelArticulos->BtArticulo[0]->click();
    const Centimos total = ACentimos(screen->LblTotal->text());
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("6"));
            k.accept();
        });
        // The value question is answered yes, so it is the comparison with the sale that stops the
        // voucher, not the cashier.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                      QStringLiteral("El vale TZ6 (100,00) supera el importe de la venta: añada artículos para canjearlo"));
            m.accept();
        });
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
        cobrar.FpTarjetaRegalo->click();
        // After the refusal the payment goes on with its total untouched, and leaving it must
        // store no sale and leave the voucher unredeemed.
        EXPECT_EQ(cobrar.sesion().TotalCentimos(), total);
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(sesion().query(QStringLiteral("SELECT Procesado FROM VentasSinZeta WHERE Documento = ?"), {declarado})
                     .yes(QStringLiteral("Procesado")));
    EXPECT_TRUE(sesion().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE Serie <> 'Z'")).isEmpty());
}

// Nothing has to be undone in the database on leaving, because neither the voucher's mark nor its
// line is written while the payment is open.
TEST_P(ValeDevolucionScreen, LeavingThePaymentGivesTheVoucherBack)
{
    vale(QStringLiteral("7"), -1);
    screen->panelArticulos->BtArticulo[0]->click();
    pagaConVale(QStringLiteral("7"), true, [&](FrmCobrar &c) {
        EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 1);
        EXPECT_FALSE(redimido(QStringLiteral("7")));
        c.cmdSalir->click();
    });
    EXPECT_FALSE(redimido(QStringLiteral("7")));
    db::Recordset rs = DameLineasMesa(t.app(), mesa);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_NE(rs.text(QStringLiteral("Codigo")), QStringLiteral("0097"));
}

TEST_P(ValeDevolucionScreen, AVoucherWorthMoreThanTheSaleLeavesANewVoucherForTheRest)
{
    // Delivery notes booked as paid: the new voucher is no money taken.
    t->state<ParametrosDocumentos>().AlbaranPagoContado = true;
    // 100,00 against a single article makes the total negative. With an article of 2,50 it would
    // be 250 - 10000 = -9750 cents, a new voucher of 97,50.
    vale(QStringLiteral("30"), -100);
    screen->panelArticulos->BtArticulo[0]->click();
    const Centimos total = ACentimos(screen->LblTotal->text());
    pagaConVale(QStringLiteral("30"), true, [&](FrmCobrar &c) {
        EXPECT_EQ(c.sesion().TotalCentimos(), total - 10000);
        // Once the sale owes money the voucher key is hidden, so no further voucher can be added
        // to it.
        EXPECT_FALSE(c.FpTarjetaRegalo->isVisible());
        c.CmdCobrar->click();
    }, QStringLiteral("Se genera un nuevo vale por el valor de ") + TextoNumero(DeCentimos(total - 10000))
           + QStringLiteral(" €"));
    db::Recordset cab = sesion().query(QStringLiteral("SELECT Documento, Importe, Tipo FROM VentasSinZeta WHERE Serie <> 'Z'"));
    ASSERT_EQ(cab.recordCount(), 1);
    // The negative total turns the sale from a ticket into a delivery note, type A, the same shape
    // that vale() writes by hand.
    EXPECT_EQ(cab.text(QStringLiteral("Tipo")), QStringLiteral("A"));
    EXPECT_EQ(ACentimos(cab.number(QStringLiteral("Importe"))), total - 10000);
    // Stored as a delivery note with a "D" line, it is the new voucher.
    const auto nuevo = BuscaValeDevolucion(t.app(), QString::number(cab.text(QStringLiteral("Documento")).mid(2).toLongLong()));
    // The search number is the stored document without its two letters and leading zeros. Finding
    // it proves that the new voucher can be spent in its turn.
    ASSERT_TRUE(nuevo.has_value());
    EXPECT_EQ(nuevo->Importe, total - 10000);
    // No payment row may exist even with AlbaranPagoContado on, or the till would count money that
    // never came in.
    EXPECT_TRUE(sesion().query(QStringLiteral("SELECT * FROM Cobros")).isEmpty());
}

// A voucher another till redeems while this payment is open makes the sale
// fail whole: no document, the table as it was, and the same voucher found
// twice in one payment pays once.
TEST_P(ValeDevolucionScreen, AVoucherRedeemedElsewhereDuringThePaymentStoresNoSale)
{
    vale(QStringLiteral("9"), -1);
    screen->panelArticulos->BtArticulo[0]->click();
    screen->panelArticulos->BtArticulo[1]->click();
    const Centimos total = ACentimos(screen->LblTotal->text());
    pagaConVale(QStringLiteral("9"), true, [&](FrmCobrar &c) {
        // The same number is entered again in the same payment. It brings a timed notice and no
        // value question, and the total stays only 100 cents lower.
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("9"));
            k.accept();
        });
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &m) { m.accept(); });
        c.FpTarjetaRegalo->click();
        EXPECT_EQ(c.sesion().TotalCentimos(), total - 100);
        // Stands in for the other till: the mark is set after this payment took the voucher in but
        // before the sale is stored, the one moment when the earlier search no longer holds.
        sesion().execute(QStringLiteral("UPDATE VentasSinZeta SET Procesado = ? WHERE Numero = '9' AND Serie = 'Z'"),
                         {sesion().yesValue()});
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
            // Only the last 34 characters are compared, the length of the expected ending, so the
            // start of the message is left open.
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje.right(34), QStringLiteral("ya se ha canjeado en otro terminal"));
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
        });
        c.CmdCobrar->click();
    });
    t.dialogs().verifyAllShown();
    // Storing the sale and redeeming the voucher succeed or fail together; otherwise a ticket
    // would exist whose voucher was spent elsewhere.
    EXPECT_TRUE(sesion().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE Serie <> 'Z'")).isEmpty());
    // Both articles are still on the table, with no voucher line added, so the sale can be charged
    // again.
    EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 2);
}

TEST_P(ValeDevolucionScreen, TwoTillsCannotBothRedeemOneVoucher)
{
    vale(QStringLiteral("5"), -2);
    // A second application on the same database plays the other till.
    test::TestApp otra(connectionString());
    const auto a = BuscaValeDevolucion(t.app(), QStringLiteral("5"));
    const auto b = BuscaValeDevolucion(otra.app(), QStringLiteral("5"));
    // Searching reserves nothing: both tills find the voucher while it is unredeemed.
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(MarcaValeRedimido(otra.app(), b->Documento));
    // The mark decides, not the earlier search: this till still holds a valid result, but the
    // second attempt returns false. A caller must heed that answer before it counts the voucher as
    // spent.
    EXPECT_FALSE(MarcaValeRedimido(t.app(), a->Documento));
    EXPECT_FALSE(BuscaValeDevolucion(t.app(), QStringLiteral("5")).has_value());
    // Taking the mark off makes the voucher findable again, whichever till had set it.
    DesmarcaValeRedimido(t.app(), a->Documento);
    EXPECT_TRUE(BuscaValeDevolucion(t.app(), QStringLiteral("5")).has_value());
}

TPV_ENGINE_TEST_SUITE(ValeDevolucionScreen);

} // namespace
} // namespace tpv
