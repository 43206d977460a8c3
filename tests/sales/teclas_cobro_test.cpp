// The payment screen's preview, e-mail and QR-payment keys, on both
// engines: the preview shows the open table; the e-mail key collects the
// addresses the document goes to; QR payments received before for the
// assigned document settle the sale with the rest, and are marked as
// handled only once it is stored.
#include "core/data_environment.h"
#include "core/formato.h"
#include "core/totales_documento.h"
#include "customers/frm_nuevo_cliente.h"
#include "payment/frm_cobrar.h"
#include "payment/frm_dos_cobros.h"
#include "platform/wait.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/panel_articulos.h"
#include "startup/formas_pago_iva.h"
#include "ui/touch_edit.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_cobro.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/email_documento.h"
#include "state/estado_cliente_venta.h"
#include "state/estado_cobro.h"
#include "state/estado_tarjeta.h"
#include "dos_articulos.h"
#include "espera_aviso.h"
#include "state/estado_dispositivos_inicio.h"
#include "support/till_test.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace tpv {
namespace {

// The checks of these tests live in handlers queued with t.dialogs().expect(): a handler runs
// while the click that opens its dialog is still in progress. So a dialog is queued before the key
// that brings it up, nested dialogs are queued inside the handler of the screen that opens them,
// and a handler ends by closing its dialog so that the click can return.
class TeclasCobroScreen : public test::TillTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines after it already use t, the till under
        // test.
        TillTest::SetUp();
        loadSaleStateWithoutTicket();
        // A PDF printer name is enough by itself to make the e-mail key show, as the cases of
        // TheEmailKeyShowsWhereverTheTillCanMail prove, so the tests that press BtnEmail need no
        // mail server or outbox.
        t->state<AjustesImpresoras>().ImpresoraFacturaPdf = QStringLiteral("PDF");
        sesion().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Email) VALUES "
                                        "('C20', 'TJ20', 'Pepa Correo', ' pepa@correo.es '), ('C21', 'TJ21', 'Sin Correo', 'Sin Email')"));
        screen = openSalesScreen();
        // The total is kept from what the helper returns, so the tests derive halves, discounts
        // and remainders from it and no expected amount depends on the prices of the two articles.
        total = test::PulsaDosArticulos(*screen);
    }

public:
    // The helpers from here on are public because the case table of the e-mail test calls them
    // through a TeclasCobroScreen reference. TEST_P makes a class derived from the fixture, and
    // C++ does not let a derived class reach protected members through a reference to its base.
    db::Connection &sesion() { return t->state<DataEnvironment>().Connection1().session(); }
    // Queues the answer to one question box: Command1 is yes and Command2 is no. Nothing is
    // pressed here; the click happens when the box opens, so calls have to follow the order in
    // which the boxes will appear.
    void responde(bool si)
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"),
                           platform::ScriptedDialogs::clickButton(si ? QStringLiteral("Command1") : QStringLiteral("Command2")));
    }
    void aviso(const QString &texto) { test::EsperaAviso(t, texto); }
    void avisoTemporal(const QString &texto) { test::EsperaAvisoTemporal(t, texto); }
    // One address prompt: the proposed text is checked; `tecleada` empty
    // cancels the prompt, otherwise it is typed and confirmed or not.
    void direccion(const QString &propuesta, const QString &tecleada, bool correcta = true)
    {
        // The strings are captured by value because the prompt opens long after this function has
        // returned. A reference to a temporary QStringLiteral argument would be dangling by then.
        t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [this, propuesta, tecleada](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Direccion email"));
            EXPECT_EQ(static_cast<FrmNuevoCliente &>(d).Inicial, propuesta);
            if (tecleada.isEmpty())
                return d.reject();
            static_cast<FrmNuevoCliente &>(d).txtTexto->setText(tecleada);
            d.accept();
        });
        if (!tecleada.isEmpty())
            responde(correcta);
    }
    // QR payments of the QR monitor for the order.
    void pagoQr(const QString &orden, double importe)
    {
        // `importe` is in whole currency units, so 3 stands for 3,00, and the invoiced amount is
        // converted from cents to match. It reads `total`, so the fixture's articles must have
        // been entered before. The row starts with Tratado at 0, which is what qrSinTratar()
        // counts.
        sesion().execute(QStringLiteral("INSERT INTO Zapper (MerchantOrderId, PaidAmount, InvoicedAmount, Tratado, Z) VALUES (?, ?, ?, 0, 0)"),
                         {orden, importe, DeCentimos(total)});
    }
    // Counts per order, so a test can tell the payments of its own document from those of another
    // one that must stay untouched.
    int qrSinTratar(const QString &orden)
    {
        return sesion().query(QStringLiteral("SELECT COUNT(*) AS n FROM Zapper WHERE Tratado = 0 AND MerchantOrderId = ?"), {orden})
            .value(QStringLiteral("n"))
            .toInt();
    }

    std::unique_ptr<FrmVentasTactilSuper> screen;
    // In cents, like the other Centimos amounts; DeCentimos() and ACentimos() convert where a
    // decimal amount is needed.
    Centimos total = 0;
};

// The body of the handler runs inside CmdF12's click near the end. Each part first moves the focus
// away to CmdCobrar, then presses a key and looks at where the focus went; without that move, a
// key that left the focus alone would pass as well.
TEST_P(TeclasCobroScreen, ThePreviewKeyShowsTheOpenTableAndTheSideKeysGiveTheFocusBack)
{
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        EXPECT_EQ(cobrar.CmdPreVisualizar->caption(), QStringLiteral("Visualizar"));
        EXPECT_EQ(cobrar.Check1->text(), QStringLiteral("Mostrar desglose IVA"));
        EXPECT_TRUE(cobrar.BtnEmail->isVisible());
        t.dialogs().expect(QStringLiteral("FrmImprimir"), [](QDialog &v) { v.reject(); });
        cobrar.CmdPreVisualizar->click();
        cobrar.CmdCobrar->setFocus();
        cobrar.Check1->click();
        // focusWidget() gives the child that last took the focus in this window, even when the
        // window is not the active one, so the check does not depend on the desktop giving the
        // test window the keyboard.
        EXPECT_EQ(cobrar.focusWidget(), cobrar.txtTarjeta);
        // "Sin Valorar" on and off, the print toggle, the printer keys, the
        // covers and the one-line print: the card box keeps the focus for
        // the next card read.
        const QString imprimir = cobrar.CmdImprimir->caption();
        // The "2" typed here is what the caption of CmdPax has to show after the loop.
        const auto comensales = [this] {
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
                static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("2"));
                k.accept();
            });
        };
        const auto modificador = [this] {
            t.dialogs().expect(QStringLiteral("FrmCambioImpresion"), [](QDialog &m) { m.reject(); });
        };
        // Option1 is listed twice so that "Sin Valorar" goes on and off again, which is why
        // DocumentoSinValorar must be false afterwards. CmdImprimir is listed once, so its caption
        // must differ from the one saved before. An empty function marks a key that opens no
        // dialog.
        const struct {
            ui::TouchButton *tecla;
            std::function<void()> dialogo;
        } teclas[] = {{cobrar.Option1, {}},     {cobrar.Option1, {}},       {cobrar.CmdImprimir, {}},
                      {cobrar.CmdPuerto, {}},   {cobrar.cmdImpresora, {}}, {cobrar.CmdPax, comensales},
                      {cobrar.CmdModifica, modificador}};
        int n = 0;
        for (const auto &c : teclas) {
            SCOPED_TRACE(n++);
            // The dialog is queued just before its own key is pressed. Calling an empty
            // std::function would throw, hence the test.
            if (c.dialogo)
                c.dialogo();
            cobrar.CmdCobrar->setFocus();
            c.tecla->click();
            EXPECT_EQ(cobrar.focusWidget(), cobrar.txtTarjeta);
        }
        EXPECT_EQ(cobrar.CmdPax->caption(), QStringLiteral("2"));
        EXPECT_FALSE(t->state<EstadoCobro>().DocumentoSinValorar);
        EXPECT_NE(cobrar.CmdImprimir->caption(), imprimir);
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    // The assertions sit in the handlers, so a dialog that did not open would leave them
    // unexecuted. This check after the click is what turns that into a failure.
    t.dialogs().verifyAllShown();
}

// The covers key reads the table's covers, and more than one cover shows
// what each pays under the total; one cover shows nothing there.
TEST_P(TeclasCobroScreen, MoreThanOneCoverShowsTheAmountEachPays)
{
    // A divisor of 0 marks the case where the label must be empty, and it also keeps the division
    // below from being reached with zero.
    const struct {
        const char *comensales;
        int divisor;
    } casos[] = {{"1", 0}, {"4", 4}, {"3", 3}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.comensales);
        // The covers are set before the payment screen opens, and each case opens a new one,
        // because the caption and the label are checked as they stand on opening.
        t->state<EstadoVenta>().PonComensalesActual(QString::fromLatin1(c.comensales));
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
            auto &cobrar = static_cast<FrmCobrar &>(d);
            EXPECT_EQ(cobrar.CmdPax->caption(), QString::fromLatin1(c.comensales));
            // Adding half the divisor before the integer division rounds to the nearest cent. With
            // a total of 1001 and 3 covers, (1001 + 1) / 3 gives 334, where plain division would
            // give 333; with 4 covers, (1001 + 2) / 4 gives 250.
            const QString esperado = c.divisor == 0 ? QString()
                                                    : QStringLiteral("Importe unitario \n")
                                                          + FormateaCentimos((total + c.divisor / 2) / c.divisor)
                                                          + QStringLiteral(" €");
            EXPECT_EQ(cobrar.Label10->text(), esperado);
            cobrar.cmdSalir->click();
        });
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
    }
}

// The sale's keys on each kind of till: a hairdresser's keeps the print
// modifier, a shop has neither covers nor the print modifier.
TEST_P(TeclasCobroScreen, EachKindOfTillShowsItsSaleKeys)
{
    // Each row gives the two flags of the till and then whether the print modifier and the covers
    // key must show. Both flags are written in every case, since the state carries over from one
    // case to the next.
    const struct {
        bool tienda, peluqueria;
        bool modifica, pax;
    } casos[] = {{false, false, true, true}, {false, true, true, true}, {true, false, false, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << "tienda " << c.tienda << " peluqueria " << c.peluqueria);
        t->state<ParametrosPantallaVentas>().EsTienda = c.tienda;
        t->state<ParametrosPantallaVentas>().EsPeluqueria = c.peluqueria;
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
            auto &cobrar = static_cast<FrmCobrar &>(d);
            EXPECT_EQ(cobrar.CmdModifica->isVisible(), c.modifica);
            EXPECT_EQ(cobrar.CmdPax->isVisible(), c.pax);
            // These three keys do not depend on the kind of till, so they are expected in each
            // case.
            EXPECT_TRUE(cobrar.CmdClientes->isVisible());
            EXPECT_TRUE(cobrar.CmdDivide->isVisible());
            EXPECT_TRUE(cobrar.CmdSinDescuento->isVisible());
            cobrar.cmdSalir->click();
        });
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
    }
}

// More than nine methods show the method grid's arrow keys: each press
// makes the next (or the former) method the one in force, and the first and
// last rows stop them. A touch on the document type gives the focus back
// to the card box.
TEST_P(TeclasCobroScreen, TheMethodArrowsChooseTheNextMethodAndStopAtTheEnds)
{
    // The nine methods come on top of those the till already has, which takes the grid past nine.
    // M1 is given type N and the others F, so that the check of CierraComoAlbaran further down
    // meets both values.
    for (int i = 1; i <= 9; ++i)
        sesion().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES (?, ?, ?, ?)"),
                         {QStringLiteral("M%1").arg(i), QStringLiteral("METODO %1").arg(i),
                          i == 1 ? QStringLiteral("N") : QStringLiteral("F"), 10 + i});
    // The rows were written straight to the table, so the methods have to be loaded again before
    // the payment screen is opened.
    CargaFormasCobro(t.app());
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        const auto &cobro = t->state<EstadoCobro>();
        ASSERT_TRUE(cobrar.cmdabajo->isVisible());
        // Row 0 of the grid is the heading, so the methods run from row 1 to rowCount() - 1. The
        // columns read through `celda` are the code (0), the description (1) and the print type
        // (2).
        const int filas = cobrar.FormasCobro->rowCount() - 1;
        const auto celda = [&](int fila, int columna) { return cobrar.FormasCobro->item(fila, columna)->text(); };
        cobrar.cmdArriba->click();  // already on the first method
        EXPECT_EQ(cobrar.FormasCobro->currentRow(), 1);
        EXPECT_EQ(cobro.FormaPagoActual, celda(1, 0));
        // Starts at 2 because row 1 is already current. After each press the row, the method in
        // force, the label and the delivery note flag are compared with the same grid row, so a
        // selection that moved without applying its method would be caught.
        for (int fila = 2; fila <= filas; ++fila) {
            SCOPED_TRACE(fila);
            cobrar.cmdabajo->click();
            EXPECT_EQ(cobrar.FormasCobro->currentRow(), fila);
            EXPECT_EQ(cobro.FormaPagoActual, celda(fila, 0));
            EXPECT_EQ(cobrar.Label6->text(), QStringLiteral("Forma de Pago: ") + celda(fila, 1));
            EXPECT_EQ(cobro.CierraComoAlbaran, celda(fila, 2) == u"N");
        }
        cobrar.cmdabajo->click();  // past the last: the row stays
        EXPECT_EQ(cobrar.FormasCobro->currentRow(), filas);
        cobrar.cmdArriba->click();
        EXPECT_EQ(cobrar.FormasCobro->currentRow(), filas - 1);
        EXPECT_EQ(cobro.FormaPagoActual, celda(filas - 1, 0));

        cobrar.CmdCobrar->setFocus();
        // visualItemRect() gives viewport coordinates, so the click is sent to the viewport and
        // not to the grid itself. The focus was moved to CmdCobrar first to make the check after
        // it meaningful.
        QTest::mouseClick(cobrar.Tipo->viewport(), Qt::LeftButton, {},
                          cobrar.Tipo->visualItemRect(cobrar.Tipo->item(1, 1)).center());
        EXPECT_EQ(cobrar.focusWidget(), cobrar.txtTarjeta);
        // By keyboard: a row change in the type grid chooses the type and
        // gives the focus back; with points cards a key in the method grid
        // moves its row and leaves the focus in the card box too.
        cobrar.Tipo->setFocus();
        QTest::keyClick(cobrar.Tipo, Qt::Key_Down);
        // The mouse click left the type grid on row 1, so one Down goes to row 2, the type "F".
        EXPECT_EQ(cobrar.Tipo->currentRow(), 2);
        EXPECT_EQ(t->state<EstadoVenta>().TipoDocumentoVenta, QStringLiteral("F"));
        EXPECT_EQ(cobrar.focusWidget(), cobrar.txtTarjeta);
        t->state<AjustesCaja>().TarjetaPuntos = true;
        cobrar.FormasCobro->setFocus();
        QTest::keyClick(cobrar.FormasCobro, Qt::Key_Up);
        // The arrows left the method grid one row above the last, and one Up takes it one higher.
        // With 12 methods that is row 12, then 11 by the arrow, then 10 by the keyboard.
        EXPECT_EQ(cobrar.FormasCobro->currentRow(), filas - 2);
        EXPECT_EQ(cobrar.focusWidget(), cobrar.txtTarjeta);
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
}

// The coin and note keys show their pieces' pictures, the euro's or the
// sol's, and on the key the pieces counted: three presses show 3 and add
// three times the value, and "Limpiar" empties it. The sol's 0,02 coin has
// neither picture nor key.
TEST_P(TeclasCobroScreen, TheCoinAndNoteKeysShowTheirPiecesAndTheCount)
{
    namespace D = ui::FrmDibujosMesas;
    for (const bool sol : {false, true}) {
        SCOPED_TRACE(sol ? "sol" : "euro");
        // The currency is set before the payment screen opens, and each currency gets a screen of
        // its own.
        t->state<ParametrosMoneda>().TipoMoneda = sol ? QStringLiteral("SOL") : QStringLiteral("EUR");
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
            auto &cobrar = static_cast<FrmCobrar &>(d);
            // Pixmaps have no comparison by content, so both sides are turned into images, whose
            // == compares the pixels.
            const auto dibujo = [](ui::TouchButton *tecla) { return tecla->picture().toImage(); };
            for (int i = 0; i < (sol ? 5 : SesionCobro::kBilletes); ++i) {
                SCOPED_TRACE(i);
                EXPECT_TRUE(cobrar.fpBilletes[size_t(i)]->isVisible());
                // The euro notes take their pictures in descending order and the sol's in
                // ascending order: key 0 is mone(15) or bille_peru(1), key 1 is mone(14) or
                // bille_peru(2).
                EXPECT_EQ(dibujo(cobrar.fpBilletes[size_t(i)]), (sol ? D::bille_peru(i + 1) : D::mone(15 - i)).toImage());
            }
            for (int i = 0; i < (sol ? 7 : SesionCobro::kMonedas); ++i) {
                SCOPED_TRACE(i);
                EXPECT_TRUE(cobrar.fpMonedas[size_t(i)]->isVisible());
                // The euro coins continue the same series of pictures downwards, so key 0 is
                // mone(8) and key 1 mone(7). The sol's coins start at Mone_peru(1) and stop at the
                // seventh key, index 6; the key at index 7 is checked separately below.
                EXPECT_EQ(dibujo(cobrar.fpMonedas[size_t(i)]), (sol ? D::Mone_peru(i + 1) : D::mone(8 - i)).toImage());
            }
            EXPECT_EQ(cobrar.fpMonedas[7]->picture().isNull(), sol);
            EXPECT_EQ(cobrar.fpMonedas[7]->isVisible(), !sol);
            EXPECT_EQ(cobrar.fpMonedas[0]->caption(), QString());
            for (int n = 0; n < 3; ++n)
                cobrar.fpMonedas[0]->click();
            EXPECT_EQ(cobrar.fpMonedas[0]->caption(), QStringLiteral("3"));
            // The first coin key is worth 200 cents for the euro and 500 for the sol, so three
            // presses make 600 or 1500. The amount handed over is the sum of the pieces pressed,
            // with nothing left in it from before the first press.
            EXPECT_EQ(cobrar.sesion().EntregadoCentimos(), 3 * (sol ? 500 : 200));
            cobrar.fpBtn2->click();
            EXPECT_EQ(cobrar.fpMonedas[0]->caption(), QString());
            // With the pieces emptied, the amount handed over is the total to collect and not
            // zero.
            EXPECT_EQ(cobrar.sesion().EntregadoCentimos(), cobrar.sesion().TotalCentimos());
            cobrar.cmdSalir->click();
        });
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
    }
}

// A card read in the two-method screen's card box changes the amount to
// collect by its customer's discount, but not the two amounts entered: with
// no discount they still add up and pay; with one they are refused until
// they are entered again. The customer key taking the customer off leaves
// them too.
TEST_P(TeclasCobroScreen, ACardReadOnTheTwoMethodScreenKeepsTheAmountsEntered)
{
    // The discount is written explicitly so that the case without a discount does not depend on
    // the column's default value.
    sesion().execute(QStringLiteral("UPDATE Clientes SET Descuento = 0 WHERE CodInterno = 'C20'"));
    sesion().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Descuento) VALUES ('C22', 'TJ22', 'Diez Por Ciento', 10)"));
    t->state<AjustesCaja>().TarjetaPuntos = true;
    // The second amount is always derived as total - mitad, so an odd cent is not lost: a total of
    // 1001 splits into 500 and 501.
    const Centimos mitad = total / 2;
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        t.dialogs().expect(QStringLiteral("Frm2Cobros"), [&](QDialog &q) {
            auto &dos = static_cast<Frm2Cobros &>(q);
            // The card method is looked up by its code because its position depends on the methods
            // loaded. It has to be chosen before the first amount is entered, so that the rest
            // falls to it.
            for (int i = 0; i < dos.sesion().Formas().size(); ++i)
                if (dos.sesion().Formas().at(i).Codigo == u"TAR")
                    dos.EligePago2(i);
            dos.PonImportePago1(mitad);
            // Setting the text of the box stands for the card read; no key is pressed afterwards,
            // so the customer has to be looked up on the change of text itself.
            dos.txtTarjeta->setText(QStringLiteral("TJ20"));
            EXPECT_TRUE(dos.LblClientes->text().contains(QStringLiteral("COD: C20")));
            EXPECT_EQ(dos.sesion().TotalCentimos(), total);
            EXPECT_EQ(dos.sesion().Importe1Centimos(), mitad);
            EXPECT_EQ(dos.sesion().Importe2Centimos(), total - mitad);
            EXPECT_TRUE(dos.sesion().Rechazo().isEmpty());

            dos.txtTarjeta->setText(QStringLiteral("TJ22"));
            // With a total of 1000 this is 900, while the amounts entered still add up to 1000.
            // The difference must not be shown as change, so LblDevuelto is expected at zero, and
            // CmdCobrar must refuse instead.
            const Centimos conDescuento = ACentimos(DeCentimos(total) * 0.9);
            EXPECT_EQ(dos.sesion().TotalCentimos(), conDescuento);
            EXPECT_EQ(dos.Label1->caption(), FormateaCentimos(conDescuento));
            EXPECT_EQ(dos.LblCobradoA->caption(), FormateaCentimos(mitad));
            EXPECT_EQ(dos.LblCobradoB->caption(), FormateaCentimos(total - mitad));
            EXPECT_EQ(dos.LblDevuelto->text(), FormateaCentimos(0));
            aviso(QStringLiteral("Imposible cobrar, la cantidad marcada, es distinta al IMPORTE TOTAL"));
            dos.CmdCobrar->click();
            // A refused payment leaves the two-method screen without a result, and the test goes
            // on using the same screen.
            EXPECT_FALSE(dos.Resultado());

            // The customer key, picker left and the customer taken off: the
            // total is the sale's again and the amounts entered add up.
            t.dialogs().expect(QStringLiteral("FrmClientes2"), [](QDialog &p) { p.reject(); });
            // Queued after the picker because the question follows it: leaving the picker without
            // choosing a customer leads to the question, and yes takes the current one off.
            responde(true);
            dos.CmdClientes->click();
            EXPECT_EQ(dos.sesion().TotalCentimos(), total);
            EXPECT_EQ(dos.sesion().Importe1Centimos(), mitad);
            EXPECT_EQ(dos.sesion().Importe2Centimos(), total - mitad);
            EXPECT_TRUE(dos.sesion().Rechazo().isEmpty());
            dos.cmdSalir->click();
        });
        cobrar.CmdCobro2->click();
        // Leaving the two-method screen returns to the payment screen, which has to be left as
        // well before CmdF12's click can return.
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
}

// The payment screen's "Email" key shows wherever the till can mail: its
// own mail server, the outbox or an outside PDF printer for mail; with none
// of them it is hidden.
TEST_P(TeclasCobroScreen, TheEmailKeyShowsWhereverTheTillCanMail)
{
    // Deleting before inserting leaves exactly one MAIL_SERVI row, whether or not there was one
    // before. An empty value is still a row, which is how a till without a server is set up here.
    const auto servidor = [this](const QString &valor) {
        sesion().execute(QStringLiteral("DELETE FROM parametros WHERE codigo = 'MAIL_SERVI'"));
        sesion().execute(QStringLiteral("INSERT INTO parametros (codigo, descripcion, valor) VALUES ('MAIL_SERVI', '', ?)"), {valor});
    };
    // Each case turns on at most one way of mailing, so a visible key can be put down to that way
    // alone. The PDF printer set by the fixture is overwritten in each case, and without that the
    // first one could not expect a hidden key.
    const struct {
        const char *nombre;
        const char *smtp;
        bool buzon;
        const char *pdf;
        bool visible;
    } casos[] = {
        {"nothing set up", "", false, "", false},
        {"the till's own SMTP", "127.0.0.1:2525", false, "", true},
        {"the outbox", "", true, "", true},
        {"an outside PDF printer", "", false, "PDF", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        servidor(QString::fromLatin1(c.smtp));
        t->state<DispositivosInicio>().EnvioEmailCarpeta = c.buzon;
        t->state<AjustesImpresoras>().ImpresoraFacturaPdf = QString::fromLatin1(c.pdf);
        // Starts as the opposite of what is expected, so the comparison after the click fails if
        // the handler did not run.
        bool visible = !c.visible;
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
            auto &cobrar = static_cast<FrmCobrar &>(d);
            visible = cobrar.BtnEmail->isVisible();
            cobrar.cmdSalir->click();
        });
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(visible, c.visible);
    }
}

// Each case queues its whole conversation before the single press of BtnEmail: a prompt, the
// question whether the address is right, and the question that decides whether another prompt
// follows. What counts is the text left in EmailCliente, where several addresses are joined with
// "#".
TEST_P(TeclasCobroScreen, TheEmailKeyCollectsTheConfirmedAddressesOrKeepsTheCustomersOwn)
{
    struct Caso {
        const char *nombre;
        const char *cliente;
        // Takes the fixture as a parameter, so the lambdas of the table capture nothing and the
        // loop hands them `*this`.
        std::function<void(TeclasCobroScreen &)> guion;
        const char *esperado;
    };
    const Caso casos[] = {
        {"two addresses confirmed, the customer's proposed each time", "C20",
         [](TeclasCobroScreen &f) {
             f.direccion(QStringLiteral("pepa@correo.es"), QStringLiteral("pepa@correo.es"));
             f.responde(true);
             f.direccion(QStringLiteral("pepa@correo.es"), QStringLiteral("jefa@bar.es"));
             f.responde(true);
             // The third address is typed but answered as not right, so it is left out of the
             // result. The no after it ends the round, and the two confirmed before remain.
             f.direccion(QStringLiteral("pepa@correo.es"), QStringLiteral("otra@bar.es"), false);
             f.responde(false);
         },
         "pepa@correo.es#jefa@bar.es"},
        {"an address without a dot is not valid: the customer's own stays", "C20",
         [](TeclasCobroScreen &f) {
             // The address passes the operator's confirmation but has no dot after the "@", so it
             // is refused once the round ends. C20 has an address of its own, so the result is
             // that one and not an empty text.
             f.direccion(QStringLiteral("pepa@correo.es"), QStringLiteral("pepa@correo"));
             f.responde(false);
             f.avisoTemporal(QStringLiteral("Direcciones de email no validas"));
         },
         "pepa@correo.es"},
        {"a customer without an address and the prompt left: nothing is sent", "C21",
         [](TeclasCobroScreen &f) {
             // The prompt proposes nothing because C21 has no address, and it is cancelled, so no
             // confirmation is queued. The no that follows answers the question about another
             // address.
             f.direccion(QString(), QString());
             f.responde(false);
             f.avisoTemporal(QStringLiteral("Direcciones de email no validas"));
         },
         ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The addresses collected by the former case would otherwise count as a mail still
        // waiting, and BtnEmail would first ask about that, as the next test shows, instead of
        // opening the prompt.
        t->state<EmailDocumento>().EmailCliente.clear();
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
            auto &cobrar = static_cast<FrmCobrar &>(d);
            // The customer is changed with the payment screen already open, so the key has to read
            // the current customer when it is pressed and not when the screen was built.
            t->state<EstadoVenta>().PonClienteActual(QString::fromLatin1(c.cliente));
            c.guion(*this);
            cobrar.BtnEmail->click();
            EXPECT_EQ(t->state<EmailDocumento>().EmailCliente, QString::fromLatin1(c.esperado));
            cobrar.cmdSalir->click();
        });
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
    }
}

// A text already in EmailCliente means a mail in progress. The key is pressed twice on the same
// screen: after a no it stops there, and no address prompt is queued for it; after a yes the old
// address is dropped and the usual round begins.
TEST_P(TeclasCobroScreen, AMailStillWaitingIsKeptUnlessTheOperatorCancelsIt)
{
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        t->state<EmailDocumento>().EmailCliente = QStringLiteral("antes@bar.es");
        avisoTemporal(QStringLiteral("Aun esta procesandose el envio un emails de \rantes@bar.es\rEspere por favor ..."));
        responde(false);
        cobrar.BtnEmail->click();
        EXPECT_EQ(t->state<EmailDocumento>().EmailCliente, QStringLiteral("antes@bar.es"));
        avisoTemporal(QStringLiteral("Aun esta procesandose el envio un emails de \rantes@bar.es\rEspere por favor ..."));
        responde(true);
        // No customer has been assigned in this test, so the prompt proposes an empty text.
        direccion(QString(), QStringLiteral("nueva@bar.es"));
        responde(false);
        cobrar.BtnEmail->click();
        EXPECT_EQ(t->state<EmailDocumento>().EmailCliente, QStringLiteral("nueva@bar.es"));
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
}

// With card payments through the terminal, the amount typed for the card
// takes what is above the amount to pay as its tip, without a question;
// typing no more than the amount hides the pay key.
TEST_P(TeclasCobroScreen, TheAmountTypedForATerminalCardTakesTheTipAtOnce)
{
    t->state<EstadoTarjeta>().ConPagoTarjetas = true;
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        // The grid row is the list index plus one because of the heading row. 0 is therefore free
        // to mean "not found", and the assertion below relies on that.
        int fila = 0;
        for (int i = 0; i < cobrar.sesion().Formas().size(); ++i)
            if (cobrar.sesion().Formas().at(i).Codigo == u"TAR")
                fila = i + 1;
        ASSERT_GT(fila, 0);
        cobrar.SeleccionaFila(fila);
        // Read once, before anything is typed, so both cases are measured against the same amount
        // to pay even if the first one changes the state of the screen.
        const Centimos aPagar = cobrar.sesion().TotalCentimos();
        // The first case types 1,50 above the amount, which is taken as the tip and keeps the pay
        // key. The second types the exact amount, which leaves no tip and hides it.
        const struct {
            Centimos tecleado;
            bool cobrar;
        } casos[] = {{aPagar + 150, true}, {aPagar, false}};
        for (const auto &c : casos) {
            SCOPED_TRACE(c.tecleado);
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &k) {
                static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(FormateaCentimos(c.tecleado));
                k.accept();
            });
            cobrar.Label1_Click();
            // isVisibleTo() tells whether the key itself has been hidden, whatever the state of
            // the window around it.
            EXPECT_EQ(cobrar.CmdCobrar->isVisibleTo(&cobrar), c.cobrar);
            EXPECT_EQ(cobrar.Label3->text(), QStringLiteral("0"));
        }
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
}

// A method that closes as a delivery note is refused for a sale whose
// ticket is assigned; cash chosen next gives the pay key back, also when
// its keypad (cash with the calculator) is left without an amount.
TEST_P(TeclasCobroScreen, CashChosenAfterARefusedMethodGivesThePayKeyBack)
{
    // The type N is what makes ALB close the sale as a delivery note; the grid test checks the
    // same relation through CierraComoAlbaran.
    sesion().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES ('ALB', 'A CUENTA', 'N', 8)"));
    CargaFormasCobro(t.app());
    // Writing Norden on table 1 gives the open sale an assigned document, which is the condition
    // for refusing ALB.
    sesion().execute(QStringLiteral("UPDATE DefMesas SET Norden = 'TA0000000000040' WHERE nMesa = '1'"));
    // With this setting, choosing cash opens the quantity keypad, so each choice of CON below
    // needs a keypad queued first.
    t->state<ParametrosCobro>().CobrarCalculadora = true;
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        const auto fila = [&](const QString &codigo) {
            for (int i = 0; i < cobrar.sesion().Formas().size(); ++i)
                if (cobrar.sesion().Formas().at(i).Codigo == codigo)
                    return i + 1;
            return 0;
        };
        ASSERT_GT(fila(QStringLiteral("ALB")), 0);
        // The notice comes up while the method is being selected, not on payment, so it is queued
        // before SeleccionaFila().
        aviso(QStringLiteral("Esta intentando cerrar una venta con documento asociado como A CUENTA\r"
                             "para evitar problemas solo es posible cerrar ")
              + t->state<ParametrosDocumentos>().TextoDocA + QStringLiteral(" con esta forma de cobro"));
        cobrar.SeleccionaFila(fila(QStringLiteral("ALB")));
        EXPECT_FALSE(cobrar.CmdCobrar->isVisibleTo(&cobrar));
        // The keypad is first left without an amount and then confirmed with the exact total. The
        // first pass starts from the hidden key left by the refusal; the second starts with the
        // key already back and must keep it.
        for (const bool teclea : {false, true}) {
            SCOPED_TRACE(teclea);
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &k) {
                if (!teclea)
                    return k.reject();
                static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(FormateaCentimos(cobrar.sesion().TotalCentimos()));
                k.accept();
            });
            cobrar.SeleccionaFila(fila(QStringLiteral("CON")));
            EXPECT_TRUE(cobrar.CmdCobrar->isVisibleTo(&cobrar));
        }
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
}

// The pay key stops at a refused method with its reason, and before a
// delivery note booked as paid it asks; answered no, it proposes credit,
// the screen stays open and "Sin Valorar" is off again. Nothing is stored.
TEST_P(TeclasCobroScreen, ThePayKeyStopsAtARefusedMethodAndAtAPaidDeliveryNoteDeclined)
{
    sesion().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES ('ALB', 'A CUENTA', 'N', 8)"));
    CargaFormasCobro(t.app());
    sesion().execute(QStringLiteral("UPDATE DefMesas SET Norden = 'TA0000000000040' WHERE nMesa = '1'"));
    // This setting books a delivery note as paid, and it is what brings up the question declined
    // in the second half of the test.
    t->state<ParametrosDocumentos>().AlbaranPagoContado = true;
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        const auto fila = [&](const QString &codigo) {
            for (int i = 0; i < cobrar.sesion().Formas().size(); ++i)
                if (cobrar.sesion().Formas().at(i).Codigo == codigo)
                    return i + 1;
            return 0;
        };
        ASSERT_GT(fila(QStringLiteral("ALB")), 0);
        aviso(QStringLiteral("Esta intentando cerrar una venta con documento asociado como A CUENTA\r"
                             "para evitar problemas solo es posible cerrar ")
              + t->state<ParametrosDocumentos>().TextoDocA + QStringLiteral(" con esta forma de cobro"));
        cobrar.SeleccionaFila(fila(QStringLiteral("ALB")));
        // Choosing the refused method did not undo the choice, so pressing the pay key meets the
        // refusal again, this time with a temporary notice.
        avisoTemporal(QStringLiteral("Operacion no permitida\rNo permitido"));
        cobrar.CmdCobrar->click();
        // Checked in the middle of the handler so that both notices are known to have appeared
        // before the second half queues its own dialogs.
        t.dialogs().verifyAllShown();
        EXPECT_TRUE(cobrar.isVisible());

        // A delivery note paid in cash, declined at the question.
        cobrar.Tipo->setCurrentCell(3, 1);
        ASSERT_EQ(t->state<EstadoVenta>().TipoDocumentoVenta, QStringLiteral("A"));
        cobrar.SeleccionaFila(fila(QStringLiteral("CON")));
        // "Sin Valorar" is switched on and confirmed by its Tag, so that finding it at "0" after
        // the declined payment shows a reset and not a value that was there from the start.
        cobrar.Option1->click();
        ASSERT_EQ(cobrar.Option1->property("Tag").toString(), QStringLiteral("1"));
        QString pregunta;
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
            // The text is copied while the question is on screen, because TextoMensaje is state
            // shared by the message dialogs. The test takes the dialog over by hand for that
            // reason and then applies the no that responde(false) would have given.
            pregunta = t->state<EstadoDialogos>().TextoMensaje;
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command2"))(m);
        });
        aviso(QStringLiteral("Si desea cobrar el albaran, pero dejarlo pendiente, seleccione forma de pago CREDITO"));
        cobrar.CmdCobrar->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(pregunta, QStringLiteral("Esta apunto de cobrar un albaran como \r")
                                + cobrar.sesion().Forma().Descripcion
                                + QStringLiteral("\r eso implica que ese albaran esta pagado y genera un movimiento de caja"
                                                 "\r ¿DESEA CONTINUAR?"));
        EXPECT_TRUE(cobrar.isVisible());
        EXPECT_EQ(cobrar.Option1->property("Tag").toString(), QStringLiteral("0"));
        EXPECT_EQ(cobrar.Option1->foreColor(), QColor(28, 28, 28));
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    // VentasSinZeta is where a completed sale is stored, as the QR tests show, so a count of 0
    // proves that neither attempt went through.
    EXPECT_EQ(sesion().query(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")).value(QStringLiteral("n")).toInt(), 0);
}

// Adds to the base fixture a table with an assigned document and payments already received for it.
// With these, the payment screen goes on to the QR screen by itself, so the tests queue the notice
// and that screen and then wait, without pressing a key on FrmCobrar.
class PagosQrScreen : public TeclasCobroScreen
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first: pagoQr() writes `total` into each row, and the total
        // is known once the two articles have been entered.
        TeclasCobroScreen::SetUp();
        // The table's document is assigned already; the QR monitor has booked
        // 5,00 for it, and an older payment of another order.
        sesion().execute(QStringLiteral("UPDATE DefMesas SET Norden = ? WHERE nMesa = '1'"), {orden});
        // The two payments of the order add up to 3,00 + 2,00, the 500 cents the tests expect. The
        // 9,00 of the other order must be neither added nor marked as handled.
        pagoQr(orden, 3);
        pagoQr(orden, 2);
        pagoQr(QStringLiteral("TA0000000000077"), 9);
    }
    // Initialised when the fixture is constructed, so it is already set when SetUp() uses it.
    const QString orden = QStringLiteral("TA0000000000040");
};

// Follows the payments from the table to the stored sale: added up on the payment screen, fixed as
// the second method on the QR screen, stored with the rest as the first method, and marked as
// handled at the end.
TEST_P(PagosQrScreen, ReceivedQrPaymentsPayPartOfTheSaleAndAreHandledOnceItIsStored)
{
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        // The sum is already there when the screen's handler starts, before the notice has been
        // shown.
        EXPECT_EQ(cobrar.ImportePagadoZapper, 500);
        aviso(QStringLiteral("Se ha realizado uno o varios cobros por importe de 5,00€"));
        t.dialogs().expect(QStringLiteral("FRm2CobrosZapper"), [&](QDialog &q) {
            auto &qr = static_cast<FRm2CobrosZapper &>(q);
            // The QR payments are the second method, alone in their list
            // and fixed; the first method, cash by default, pays the rest.
            EXPECT_EQ(qr.sesion().Forma2().Codigo, QStringLiteral("ZAP"));
            EXPECT_EQ(qr.CmdPago2->count(), 1);
            EXPECT_EQ(qr.CmdPago2->currentText(), QStringLiteral("ZAPPER"));
            EXPECT_FALSE(qr.CmdPago2->isEnabled());
            EXPECT_FALSE(qr.LblCobradoB->isEnabled());
            EXPECT_EQ(qr.CmdPago1->findText(QStringLiteral("ZAPPER")), -1);
            EXPECT_TRUE(qr.CmdPago1->isEnabled());
            EXPECT_EQ(qr.LblCobradoB->caption(), QStringLiteral("5,00"));
            EXPECT_EQ(ACentimos(qr.LblCobradoA->caption()), total - 500);
            EXPECT_EQ(qr.sesion().Forma1().Codigo, QStringLiteral("CON"));
            EXPECT_TRUE(qr.Label6->text().endsWith(QStringLiteral(" ZAPPER")));
            // The change has its own sign beside it.
            const QLabel *signo = qr.FrameCentrado->findChild<QLabel *>(QStringLiteral("Label9"));
            ASSERT_NE(signo, nullptr);
            EXPECT_EQ(signo->text(), QStringLiteral("€"));
            // Both payments are still unhandled with the QR screen open, just before paying.
            // Together with the count of 0 after the sale is stored, this fixes the order: opening
            // the screen must not mark them.
            EXPECT_EQ(qrSinTratar(orden), 2);
            qr.CmdCobrar->click();
        });
        // The wait is what lets the notice and the QR screen come up, as nothing in this handler
        // opens them. It ends when the payment screen has closed itself after the QR screen, so
        // there is no press of cmdSalir here.
        EXPECT_EQ(platform::waitUntil([&] { return !cobrar.isVisible(); }, 3000, 10), platform::WaitResult::Done);
        EXPECT_FALSE(cobrar.CmdCobro2->isVisible());
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    // The sale is a single row that carries the full total together with both methods and their
    // shares, and the shares must add up to it: total - 500 in cash and 500 by QR.
    const db::Recordset v = sesion().query(
        QStringLiteral("SELECT Importe, FormaPago, FormaPago1, FormaPago2, Importe1, Importe2 FROM VentasSinZeta"));
    ASSERT_EQ(v.recordCount(), 1);
    EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe"))), total);
    EXPECT_EQ(v.text(QStringLiteral("FormaPago1")), QStringLiteral("CON"));
    EXPECT_EQ(ACentimos(v.text(QStringLiteral("Importe1"))), total - 500);
    EXPECT_EQ(v.text(QStringLiteral("FormaPago2")), QStringLiteral("ZAP"));
    EXPECT_EQ(ACentimos(v.text(QStringLiteral("Importe2"))), 500);
    EXPECT_EQ(qrSinTratar(orden), 0);
    EXPECT_EQ(qrSinTratar(QStringLiteral("TA0000000000077")), 1);
}

// Leaving the QR screen closes the payment screen too, without a key pressed on it. The sale must
// remain as it was: no stored row, both payments still unhandled and the same total on the sales
// screen.
TEST_P(PagosQrScreen, LeavingTheQrScreenLeavesThePaymentAndThePaymentsUnhandled)
{
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        aviso(QStringLiteral("Se ha realizado uno o varios cobros por importe de 5,00€"));
        t.dialogs().expect(QStringLiteral("FRm2CobrosZapper"), [](QDialog &q) { static_cast<FRm2CobrosZapper &>(q).cmdSalir->click(); });
        EXPECT_EQ(platform::waitUntil([&] { return !cobrar.isVisible(); }, 3000, 10), platform::WaitResult::Done);
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(sesion().query(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")).value(QStringLiteral("n")).toInt(), 0);
    EXPECT_EQ(qrSinTratar(orden), 2);
    EXPECT_EQ(ACentimos(screen->LblTotal->text()), total);
}

TEST_P(PagosQrScreen, ACustomerPickedWithoutItsCardEarnsNoPointsOnTheQrScreen)
{
    // Starts as true, the opposite of what is expected, so the test fails if the QR handler did
    // not run.
    bool apunta = true;
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        // The customer is assigned directly by its internal code and no text goes into the card
        // box, which is what makes this a customer picked without a card.
        t->state<EstadoVenta>().PonClienteActual(QStringLiteral("C20"));
        aviso(QStringLiteral("Se ha realizado uno o varios cobros por importe de 5,00€"));
        t.dialogs().expect(QStringLiteral("FRm2CobrosZapper"), [&](QDialog &q) {
            static_cast<FRm2CobrosZapper &>(q).CmdCobrar->click();
            // Read right after the payment and still inside the handler, before the screens close
            // and the sale's state can move on.
            apunta = t->state<EstadoClienteVenta>().ApuntaPuntos;
        });
        EXPECT_EQ(platform::waitUntil([&] { return !cobrar.isVisible(); }, 3000, 10), platform::WaitResult::Done);
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(apunta);
    EXPECT_EQ(sesion().query(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")).value(QStringLiteral("n")).toInt(), 1);
}

// A discount card read on the QR screen lowers the amount to collect there,
// the QR payments received still the second method; a card that finds no
// customer brings the sale's amount back.
TEST_P(PagosQrScreen, ADiscountCardReadOnTheQrScreenLowersTheAmountToCollect)
{
    sesion().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Descuento) VALUES ('C22', 'TJ22', 'Diez Por Ciento', 10)"));
    t->state<AjustesCaja>().TarjetaPuntos = true;
    const Centimos conDescuento = ACentimos(DeCentimos(total) * 0.9);
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        aviso(QStringLiteral("Se ha realizado uno o varios cobros por importe de 5,00€"));
        t.dialogs().expect(QStringLiteral("FRm2CobrosZapper"), [&](QDialog &q) {
            auto &qr = static_cast<FRm2CobrosZapper &>(q);
            // Saved before the card is read, because the discount must lower the total and leave
            // both amounts entered as they are.
            const QString cobradoA = qr.LblCobradoA->caption();
            qr.txtTarjeta->setText(QStringLiteral("TJ22"));
            EXPECT_EQ(qr.sesion().TotalCentimos(), conDescuento);
            EXPECT_EQ(qr.Label1->caption(), FormateaCentimos(conDescuento));
            EXPECT_EQ(qr.LblCobradoA->caption(), cobradoA);
            EXPECT_EQ(qr.LblCobradoB->caption(), QStringLiteral("5,00"));
            // "TJ2" is the beginning of existing codes such as TJ20 and TJ22 but no complete one,
            // so it also shows that a partial code does not match. The discount of the former card
            // has to go with its customer.
            qr.txtTarjeta->setText(QStringLiteral("TJ2"));
            EXPECT_EQ(qr.sesion().TotalCentimos(), total);
            EXPECT_EQ(qr.Label1->caption(), FormateaCentimos(total));
            qr.cmdSalir->click();
        });
        EXPECT_EQ(platform::waitUntil([&] { return !cobrar.isVisible(); }, 3000, 10), platform::WaitResult::Done);
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
}

// TEST_P cases run once their suite is instantiated with parameters. PagosQrScreen needs its own
// line: deriving from TeclasCobroScreen gives it the helpers and the set-up, but neither the
// instantiation nor the tests of the base.
TPV_ENGINE_TEST_SUITE(TeclasCobroScreen);
TPV_ENGINE_TEST_SUITE(PagosQrScreen);

} // namespace
} // namespace tpv
