// The card box of the payment screen, on both engines: a customer card read
// by the card reader (or typed) attaches the customer with its discount;
// entry tickets are validated once, by the points key or by their scanned
// barcode, and attach the sundry customer; leaving the payment puts them
// back; a code that is nothing known is told.
#include "core/reconexion.h"
#include "sales/puerto_tarjetas.h"
#include "core/data_environment.h"
#include "core/formato.h"
#include "core/totales_documento.h"
#include "customers/frm_clientes2.h"
#include "payment/frm_cobrar.h"
#include "payment/frm_dos_cobros.h"
#include "platform/device_ports.h"
#include "platform/wait.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/panel_articulos.h"
#include "startup/formas_pago_iva.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresion.h"
#include "state/estado_cobro.h"
#include "state/parametros_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "dos_articulos.h"
#include "espera_aviso.h"
#include "support/pseudo_terminal.h"
#include "support/responde_mensaje.h"
#include "support/till_test.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// Drives the payment screen and its two-method screen through real key presses on a sale of two
// articles, then checks the labels, the sale state and the rows stored. SetUp seeds the customers
// and an entry document and opens the sales screen, and each test starts from that sale. Dialogs
// open inside click(), so a test first queues a handler for the dialog and then presses the key.
// The handler does its checks while the dialog is open and closes it, and what was stored is
// looked at after the click returns. Expected amounts are worked out from total, so they hold
// whatever the articles cost.
class TarjetaCobroScreen : public test::TillTest
{
protected:
    // The rows go in before the sales screen opens. The customer's code, card code, discount,
    // points and balance all differ, so a label that shows the wrong column fails its check.
    void SetUp() override
    {
        TillTest::SetUp();
        loadSaleStateWithoutTicket();
        // Codigo is what the card box reads, CodInterno is what the sale stores: reading TJ10 ends
        // up as Cliente C10. The sundry customer has the same value in both columns.
        sesion().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Descuento, Puntos, SaldoActual) VALUES "
                                        "('C10', 'TJ10', 'Pepa Tarjeta', 10, 7, 25), ('9999-999', '9999-999', 'Varios', 0, 0, 0)"));
        // Entry document 12 of the open period.
        sesion().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Numero, Tipo, Procesado) VALUES ('TA0000000000012', '12', 'T', ?)"),
                         {false});
        sesion().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, CodigoArticulo, TipoArticulo) "
                                        "VALUES ('TA0000000000012', 1, 'ENT', 'G')"));
        screen = openSalesScreen();
        // Keying the two articles gives the amount before any discount, which the tests compare
        // against or take the discount from.
        total = test::PulsaDosArticulos(*screen);
    }

    db::Connection &sesion() { return t->state<DataEnvironment>().Connection1().session(); }
    // Reads the flag from the table and not from the screen, so it tells what was really written
    // at that moment, even with the payment still open.
    bool validada()
    {
        return sesion().query(QStringLiteral("SELECT Procesado FROM VentasSinZeta WHERE Documento = 'TA0000000000012'"))
            .yes(QStringLiteral("Procesado"));
    }
    // Queues the answer for the next keypad, so it has to come before the key press that opens it.
    // The text is captured by value because the handler runs after this method has returned.
    void teclea(const QString &texto)
    {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [texto](QDialog &k) {
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(texto);
            k.accept();
        });
    }
    // Like teclea, this goes before the action that brings up the notice.
    void avisoTemporal(const QString &texto) { test::EsperaAvisoTemporal(t, texto); }
    // The code as read into the card box.
    static void lee(FrmCobrar &cobrar, const QString &codigo)
    {
        // The box is filled and then read by an explicit call. The two-method screen differs:
        // there the tests only set the text and the customer is attached.
        cobrar.txtTarjeta->setText(codigo);
        cobrar.LeeTarjeta();
    }

    // As a member of the derived class, the screen is destroyed before the members of the TillTest
    // base.
    std::unique_ptr<FrmVentasTactilSuper> screen;
    // In cents and without discount.
    Centimos total = 0;
};

TEST_P(TarjetaCobroScreen, ACardFromTheReaderAttachesItsCustomerWithTheDiscountAndTheSaleIsStoredWithIt)
{
    // The test writes at one end of the pseudo-terminal and the till opens the other end as its
    // serial port, so the read takes the same path as one from a device.
    test::PseudoTerminal lector;
    ASSERT_TRUE(lector.isValid());
    // Maps the port name COM3 to the terminal's path. The scanner setting below holds just the
    // number, "3". Both must be in place before the port is opened.
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(platform::kPortsSection),
                                     QStringLiteral("COM3"), lector.slavePath());
    t->state<AjustesDispositivos>().PuertoScaner = QStringLiteral("3");
    AbrePuertoTarjetas(t.app());
    ASSERT_TRUE(t->state<PuertoTarjetas>().MSTarjetas->isOpen());
    // The discount is turned into cents first and then subtracted: a total of 10,00 loses 1,00 and
    // leaves 9,00.
    const Centimos conDescuento = total - ACentimos(DeCentimos(total) * 10 / 100);
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        // Written with the payment screen already open, so that the read is taken by its card box.
        ASSERT_TRUE(lector.writeFromDevice("TJ10\r\n"));
        // The bytes arrive through the event loop some time later, so the total is waited for. The
        // label checks below count on the customer being attached by then.
        EXPECT_EQ(platform::waitUntil([&] { return cobrar.sesion().TotalCentimos() == conDescuento; }, 3000, 20),
                  platform::WaitResult::Done);
        EXPECT_EQ(cobrar.LblClientes->text(),
                  QStringLiteral("Cliente :\nNIF: C10\nNombre: Pepa Tarjeta\nDescuento: 10 %\nPuntos Existentes: 7"));
        EXPECT_EQ(cobrar.LblTarjetaSaldo->text(), QStringLiteral("Saldo tarjeta 25,00€"));
        // The button keeps the balance as a bare number, while the label above shows the same 25
        // with decimals and currency.
        EXPECT_EQ(cobrar.fpBtn1->property("Tag").toString(), QStringLiteral("25"));
        // A read that was understood empties the box, so the next code does not get appended to
        // it.
        EXPECT_TRUE(cobrar.txtTarjeta->text().isEmpty());
        EXPECT_TRUE(cobrar.ClienteConTarjeta());
        cobrar.CmdCobrar->click();
    });
    // The handler above runs inside this click, which is why it can capture the test's locals by
    // reference.
    screen->CmdF12->click();
    // Closes the port while the pseudo-terminal still exists; lector goes away at the end of the
    // test.
    CierraPuertoTarjetas(t.app());
    t.dialogs().verifyAllShown();
    // Without the filter the seeded entry document would count as a second sale.
    db::Recordset v = sesion().query(QStringLiteral("SELECT Importe, Cliente, Descuento FROM VentasSinZeta WHERE Documento <> 'TA0000000000012'"));
    ASSERT_EQ(v.recordCount(), 1);
    EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe"))), conDescuento);
    // The internal code is stored, not the TJ10 that was read.
    EXPECT_EQ(v.text(QStringLiteral("Cliente")), QStringLiteral("C10"));
    EXPECT_EQ(v.number(QStringLiteral("Descuento")), 10);
}

// The amount to pay goes to the customer display as the screen opens, the
// text first; a customer's discount shows at once, right-aligned so that it
// ends the display's second row.
TEST_P(TarjetaCobroScreen, TheCustomerDisplayShowsTheAmountToPayAtTheEndOfItsSecondRow)
{
    test::PseudoTerminal visor;
    ASSERT_TRUE(visor.isValid());
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(platform::kPortsSection),
                                     QStringLiteral("COM4"), visor.slavePath());
    // A reference to the shared state, so switching the display off at the end acts on the same
    // object.
    auto &aj = t->state<AjustesDispositivos>();
    aj.VisorActivo = true;
    // The display's port is given by its full name, the same key as the setting saved above,
    // unlike the scanner's bare number.
    aj.PuertoVisor = QStringLiteral("COM4");
    aj.TipoVisor = QStringLiteral("0");
    // Pads on the left up to 40 characters: a text of 10 characters gets 30 spaces before it, so
    // its last digit lands on the last position.
    const auto enVisor = [](Centimos importe) {
        const QString texto = QStringLiteral("Total ") + FormateaCentimos(importe);
        return (QString(40 - texto.size(), u' ') + texto).toLatin1();
    };
    // The opening writes the text first, padded to 40.
    const auto alAbrir = [](Centimos importe) {
        // The same text with the spaces behind it: 10 characters of text, then 30 spaces. The two
        // layouts differ, so a check can tell which of them was written.
        return (QStringLiteral("Total ") + FormateaCentimos(importe)).leftJustified(40, u' ').toLatin1();
    };
    const Centimos conDescuento = total - ACentimos(DeCentimos(total) * 10 / 100);
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        // Takes in what the opening wrote before the customer is picked, so the later read looks
        // at what the pick sends.
        EXPECT_TRUE(visor.readFromDevice(400, 500).contains(alAbrir(total)));
        t.dialogs().expect(QStringLiteral("FrmClientes2"), [](QDialog &c) {
            auto &selector = static_cast<FrmClientes2 &>(c);
            selector.Buscar(QStringLiteral("pepa"));
            // Index 0 is only meaningful with a single match. The lower-case "pepa" has to find
            // "Pepa Tarjeta".
            ASSERT_EQ(selector.Clientes().size(), 1);
            selector.EligeCliente(0);
        });
        // Moves the focus away from the card box first; otherwise the focus check below could pass
        // without the customer key having done anything.
        cobrar.FormasCobro->setFocus();
        cobrar.CmdClientes->click();
        EXPECT_TRUE(visor.readFromDevice(400, 500).contains(enVisor(conDescuento)));
        EXPECT_EQ(cobrar.focusWidget(), cobrar.txtTarjeta) << "ready for a card";
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();

    // With offers in use the pass over the sale's customer ends the
    // opening: the amount is right-aligned at once.
    t->state<ParametrosPantallaVentas>().UsarOfertas = true;
    // Set here explicitly, so the second opening does not depend on what leaving the first payment
    // did to the customer. The discount is then already known when the screen opens.
    t->state<EstadoVenta>().PonClienteActual(QStringLiteral("C10"));
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        // Read once and kept, because both checks must look at the same bytes and a second read
        // would not return them again.
        const QByteArray escrito = visor.readFromDevice(400, 500);
        EXPECT_TRUE(escrito.contains(enVisor(conDescuento))) << escrito.toStdString();
        EXPECT_FALSE(escrito.contains(alAbrir(conDescuento)));
        static_cast<FrmCobrar &>(d).cmdSalir->click();
    });
    screen->CmdF12->click();
    // Turned off while visor still exists, since the pseudo-terminal closes at the end of the
    // test.
    aj.VisorActivo = false;
    t.dialogs().verifyAllShown();
}

TEST_P(TarjetaCobroScreen, AnEntryIsValidatedOnceByItsNumberOrItsBarcodeAndPutBackWhenThePaymentIsLeft)
{
    // Must be set before the payment screen opens: it gives the points key its entries caption.
    // Without it the key reads "Puntos", as a later test shows.
    t->state<AjustesImpresion>().ImprimeEntradas = true;
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        EXPECT_TRUE(cobrar.CmdPuntos->isVisible());
        EXPECT_EQ(cobrar.CmdPuntos->caption(), QStringLiteral("Valida Entradas"));
        // First a known card, then the entry: the sundry customer replaces it.
        lee(cobrar, QStringLiteral("TJ10"));
        // 12 is the document's Numero; the full Documento is not keyed.
        teclea(QStringLiteral("12"));
        cobrar.CmdPuntos->click();
        // The flag is written as soon as the key is used, not when the payment is accepted. That
        // is why leaving the payment has to undo it.
        EXPECT_TRUE(validada());
        EXPECT_EQ(cobrar.CmdPuntos->caption(), QStringLiteral("N entradas 1"));
        EXPECT_EQ(cobrar.Label11->text(), QStringLiteral("N entradas 1"));
        EXPECT_EQ(cobrar.txtTarjeta->text(), QStringLiteral("9999-999"));
        // The key has only put the sundry code in the box; reading it is what swaps the customer.
        cobrar.LeeTarjeta();
        EXPECT_EQ(cobrar.LblClientes->text(), QStringLiteral("Nombre: Varios\nDescuento: 0 %"));
        // The 10 % of the card read earlier is gone along with its customer.
        EXPECT_EQ(cobrar.sesion().TotalCentimos(), total);
        // Validated once: neither the number nor its barcode finds it again.
        teclea(QStringLiteral("12"));
        // Keypad and notice are both queued before the click, in the order they appear.
        avisoTemporal(QStringLiteral("Documento no encontrado"));
        cobrar.CmdPuntos->click();
        avisoTemporal(QStringLiteral("Documento no encontrado"));
        lee(cobrar, QStringLiteral("X650000000000120"));
        // The two failed tries do not raise the counter.
        EXPECT_EQ(cobrar.CmdPuntos->caption(), QStringLiteral("N entradas 1"));
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    // Leaving clears the flag in the table again, so the same entry can be used on the next
    // payment.
    EXPECT_FALSE(validada());

    // Its barcode, on the next payment, validates it.
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        lee(cobrar, QStringLiteral("X650000000000120"));
        EXPECT_TRUE(validada());
        // The count begins again at 1 and not 2, so the entry of the payment that was left is not
        // carried over.
        EXPECT_EQ(cobrar.CmdPuntos->caption(), QStringLiteral("N entradas 1"));
        cobrar.CmdCobrar->click();
        // The accepted payment leaves the entries counter empty.
        ASSERT_TRUE(cobrar.Resultado().has_value());
        EXPECT_EQ(cobrar.Label11->text(), QString());
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    // An accepted payment keeps the flag, unlike one that was left.
    EXPECT_TRUE(validada());
}

TEST_P(TarjetaCobroScreen, CountedEntriesAndUnknownCodes)
{
    t->state<AjustesImpresion>().ImprimeEntradas = true;
    // With this setting the keypad takes a number of entries instead of a document number.
    t->state<AjustesImpresion>().ImprimeEntradaNVal = true;
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        lee(cobrar, QStringLiteral("TJ10"));
        // Entries counted without a document: the sundry customer each time.
        for (const char *n : {"3", "0", "abc"}) {
            teclea(QString::fromLatin1(n));
            cobrar.CmdPuntos->click();
        }
        // After 3, 0 and "abc" the count is still 3: a zero or a text that is no number neither
        // adds to it nor clears it.
        EXPECT_EQ(cobrar.CmdPuntos->caption(), QStringLiteral("N entradas 3"));
        EXPECT_EQ(cobrar.LblClientes->text(), QStringLiteral("Nombre: Varios\nDescuento: 0 %"));
        // Here the sundry customer is attached by the key itself, with no code left in the box to
        // be read.
        EXPECT_TRUE(cobrar.txtTarjeta->text().isEmpty());
        // No document is looked up when entries are just counted, so the seeded one stays
        // unvalidated.
        EXPECT_FALSE(validada());
        // A code that is nothing known changes nothing.
        lee(cobrar, QStringLiteral("TJ10"));
        avisoTemporal(QStringLiteral("Documento no encontrado"));
        lee(cobrar, QStringLiteral("NADA"));
        // Sections count from 0, so 2 is the third line of the panel, the one with the name.
        EXPECT_EQ(cobrar.LblClientes->text().section(u'\n', 2, 2), QStringLiteral("Nombre: Pepa Tarjeta"));
        EXPECT_TRUE(cobrar.txtTarjeta->text().isEmpty());
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
}

// In a shop a read is a scale label or an article's code or barcode: a
// known one adds its article, an unknown one is told with what was read.
TEST_P(TarjetaCobroScreen, AShopsReadOfNoArticleIsToldAndAKnownBarcodeAddsItsArticle)
{
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    auto &venta = t->state<EstadoVenta>();
    // The sale already has lines from SetUp, so the checks compare with this count.
    const qsizetype antes = venta.LineasTicket.size();
    // Hides the fixture's helper of the same name. It puts the read straight into the port's
    // buffer with its closing carriage return and runs the timer's handler by hand, so it needs
    // neither a port nor a wait.
    const auto lee = [&](const char *lectura) {
        t->state<PuertoTarjetas>().BufferTarjetas = QString::fromLatin1(lectura) + u'\r';
        TimerTarjetas2_Timer(t.app());
    };
    // The message quotes the read without its carriage return.
    test::RespondeMensaje(t, QStringLiteral("FrmMensaje"), QStringLiteral("No se encuentro el articulo. NOEXISTE"));
    lee("NOEXISTE");
    t.dialogs().verifyAllShown();
    EXPECT_EQ(venta.LineasTicket.size(), antes);
    // While the main database is lost the read waits, and goes once it is back.
    t->state<EstadoReconexion>().ConexionActiva = false;
    lee("8410000001078");
    EXPECT_EQ(venta.LineasTicket.size(), antes);
    // The whole read stays in the buffer, terminator included, so a later tick can process it
    // without the article being scanned again.
    EXPECT_EQ(t->state<PuertoTarjetas>().BufferTarjetas, QStringLiteral("8410000001078\r"));
    t->state<EstadoReconexion>().ConexionActiva = true;
    // The handler is run with nothing new in the buffer: the line added comes from the read that
    // was kept.
    TimerTarjetas2_Timer(t.app());
    t.dialogs().verifyAllShown();
    ASSERT_EQ(venta.LineasTicket.size(), antes + 1);
    // The line carries the article's code, not the barcode that was read.
    EXPECT_EQ(venta.LineasTicket.last().Codigo, QStringLiteral("0107"));
}

TEST_P(TarjetaCobroScreen, TheTwoMethodScreensCardBoxAttachesTheCustomerWithItsDiscountAndAnEmptiedBoxTakesItOff)
{
    t->state<AjustesCaja>().TarjetaPuntos = true;
    const Centimos conDescuento = total - ACentimos(DeCentimos(total) * 10 / 100);
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        // Queued inside the outer handler, because this screen opens from a key of the payment
        // screen.
        t.dialogs().expect(QStringLiteral("Frm2Cobros"), [&](QDialog &s) {
            auto &dos = static_cast<Frm2Cobros &>(s);
            EXPECT_TRUE(dos.txtTarjeta->property("cajaTarjeta").toBool());
            // Asks whether the box would show along with its dialog, so the answer does not depend
            // on the dialog itself being on screen.
            EXPECT_TRUE(dos.txtTarjeta->isVisibleTo(&dos));
            dos.txtTarjeta->setText(QStringLiteral("NADIE"));
            // An unknown code attaches nobody here and brings no notice, as a code may still be
            // half typed.
            EXPECT_FALSE(dos.ClientePorTarjeta);
            EXPECT_TRUE(dos.LblClientes->text().isEmpty());
            dos.txtTarjeta->setText(QStringLiteral("TJ10"));
            EXPECT_TRUE(dos.ClientePorTarjeta);
            EXPECT_EQ(dos.LblClientes->text(),
                      QStringLiteral("Cliente :\nCOD: C10\nNombre: Pepa Tarjeta\nDescuento: 10 %\nPuntos Existentes: 7"));
            // The card's discount makes the amount; the amounts stay as they
            // were until they are entered again.
            EXPECT_EQ(dos.sesion().TotalCentimos(), conDescuento);
            // With a total of 10,00 the amount due is now 9,00 while amount 1 still says 10,00, so
            // the payment is refused until the amounts are entered anew.
            EXPECT_EQ(ACentimos(dos.LblCobradoA->caption()), total);
            EXPECT_FALSE(dos.sesion().Rechazo().isEmpty());
            // An emptied box takes the customer and its discount off; the
            // card read again discounts once.
            dos.txtTarjeta->clear();
            EXPECT_FALSE(dos.ClientePorTarjeta);
            EXPECT_TRUE(dos.LblClientes->text().isEmpty());
            EXPECT_TRUE(t->state<EstadoVenta>().ClienteActual.isEmpty());
            EXPECT_EQ(dos.sesion().TotalCentimos(), total);
            dos.txtTarjeta->setText(QStringLiteral("TJ10"));
            // Taken from the full total again: 10,00 gives 9,00 and not 8,10.
            EXPECT_EQ(dos.sesion().TotalCentimos(), conDescuento);
            // Cash and a method that needs no terminal.
            const auto &formas = dos.sesion().Formas();
            // Stays -1 until a method is found that is neither cash nor one of the three codes
            // left out; the first such one is kept.
            int otra = -1;
            for (int i = 0; i < formas.size(); ++i) {
                if (formas.at(i).Codigo == u"CON")
                    dos.EligePago1(i);
                else if (otra < 0 && !QStringList{QStringLiteral("TAR"), QStringLiteral("TJE"), QStringLiteral("CRE")}.contains(formas.at(i).Codigo))
                    otra = i;
            }
            ASSERT_GE(otra, 0);
            dos.EligePago2(otra);
            // The two parts add up to exactly the discounted amount, in cents: with 9,00 due, 8,00
            // here and 1,00 on the second method.
            dos.PonImportePago1(conDescuento - 100);
            dos.PonImportePago2(100);
            dos.CmdCobrar->click();
        });
        // No leave key is pressed after this: the payment accepted on the inner screen ends the
        // payment screen too.
        cobrar.CmdCobro2->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    db::Recordset v = sesion().query(
        QStringLiteral("SELECT Cliente, Importe, Descuento FROM VentasSinZeta WHERE Documento <> 'TA0000000000012'"));
    ASSERT_EQ(v.recordCount(), 1);
    EXPECT_EQ(v.text(QStringLiteral("Cliente")), QStringLiteral("C10"));
    EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe"))), conDescuento);
    EXPECT_EQ(v.number(QStringLiteral("Descuento")), 10);
}

// The two-method screen's customer key: a customer picked who has a card is
// read again by it, so the panel, the discount and the points go by card.
TEST_P(TarjetaCobroScreen, TheTwoMethodScreensCustomerKeyReadsThePickedCustomersCard)
{
    const Centimos conDescuento = total - ACentimos(DeCentimos(total) * 10 / 100);
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        t.dialogs().expect(QStringLiteral("Frm2Cobros"), [&](QDialog &s) {
            auto &dos = static_cast<Frm2Cobros &>(s);
            t.dialogs().expect(QStringLiteral("FrmClientes2"), [](QDialog &c) {
                auto &selector = static_cast<FrmClientes2 &>(c);
                selector.Buscar(QStringLiteral("pepa"));
                ASSERT_EQ(selector.Clientes().size(), 1);
                selector.EligeCliente(0);
            });
            dos.CmdClientes->click();
            // The pick goes through the card box, so the customer is attached by the same reading
            // as a typed card.
            EXPECT_EQ(dos.txtTarjeta->text(), QStringLiteral("TJ10"));
            EXPECT_TRUE(dos.ClientePorTarjeta);
            EXPECT_EQ(dos.LblClientes->text(),
                      QStringLiteral("Cliente :\nCOD: C10\nNombre: Pepa Tarjeta\nDescuento: 10 %\nPuntos Existentes: 7"));
            EXPECT_EQ(dos.sesion().TotalCentimos(), conDescuento);
            // Both screens are left without charging, the inner one first.
            dos.cmdSalir->click();
        });
        cobrar.CmdCobro2->click();
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
}

// The two-method screen's customer key without a card: the customer's
// discount comes off the amount, which amount 1 takes whole; the picker left
// and the removal answered yes take customer and discount off again.
TEST_P(TarjetaCobroScreen, TheTwoMethodScreensCustomerKeyTakesThePickedCustomersDiscount)
{
    // The customer and discount stored on the open table.
    const auto clienteDeMesa = [&] {
        db::Recordset rs = sesion().query(QStringLiteral("SELECT Cliente, Descuento FROM DefMesas WHERE nMesa = ?"),
                                          {t->state<EstadoVenta>().MesaActual});
        return rs.isEmpty() ? QString()
                            : rs.text(QStringLiteral("Cliente")).trimmed() + u' '
                                  + QString::number(rs.value(QStringLiteral("Descuento")).toDouble());
    };
    // The empty Codigo is the point of this customer: with no card to read, the customer key has
    // to attach him by itself.
    sesion().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Descuento, Puntos) VALUES "
                                    "('C20', '', 'Luis Mesa', 20, 0)"));
    const Centimos conDescuento = total - ACentimos(DeCentimos(total) * 20 / 100);
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        t.dialogs().expect(QStringLiteral("Frm2Cobros"), [&](QDialog &s) {
            auto &dos = static_cast<Frm2Cobros &>(s);
            t.dialogs().expect(QStringLiteral("FrmClientes2"), [](QDialog &c) {
                auto &selector = static_cast<FrmClientes2 &>(c);
                selector.Buscar(QStringLiteral("luis"));
                ASSERT_EQ(selector.Clientes().size(), 1);
                selector.EligeCliente(0);
            });
            dos.CmdClientes->click();
            EXPECT_TRUE(dos.txtTarjeta->text().isEmpty());
            EXPECT_FALSE(dos.ClientePorTarjeta);
            EXPECT_EQ(dos.LblClientes->text(),
                      QStringLiteral("Cliente Restaurantes:\nNIF: C20\nNombre: Luis Mesa\nDescuento: 20 %"));
            EXPECT_EQ(dos.sesion().TotalCentimos(), conDescuento);
            // Unlike a card read, this adjusts amount 1 at once: with 10,00 and 20 % it becomes
            // 8,00, and amount 2 stays at zero.
            EXPECT_EQ(dos.LblCobradoA->caption(), FormateaCentimos(conDescuento));
            EXPECT_EQ(dos.LblCobradoB->caption(), FormateaCentimos(0));
            // The open table keeps the chosen customer and discount.
            EXPECT_EQ(clienteDeMesa(), QStringLiteral("C20 20"));

            // The picker is left first and only then comes the question, so they are queued in
            // that order. Answering no would not reach the checks on removal below.
            t.dialogs().expect(QStringLiteral("FrmClientes2"), [](QDialog &c) { c.reject(); });
            test::RespondeMensaje(t, QStringLiteral("FrmMensaje"), QStringLiteral("¿Desea borrar la asignación  del cliente?"), true);
            dos.CmdClientes->click();
            // The table's row stays, with customer and discount set to 0, so the text is "0 0" and
            // not empty.
            EXPECT_EQ(clienteDeMesa(), QStringLiteral("0 0"));
            EXPECT_TRUE(dos.LblClientes->text().isEmpty());
            EXPECT_EQ(dos.sesion().TotalCentimos(), total);
            // No customer can be held as "0" or as an empty text; either will do.
            EXPECT_TRUE(t->state<EstadoVenta>().ClienteActual == u"0" || t->state<EstadoVenta>().ClienteActual.isEmpty());
            EXPECT_EQ(t->state<EstadoVenta>().DescuentoActual, 0);
            dos.cmdSalir->click();
        });
        cobrar.CmdCobro2->click();
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
}

// A company card chosen on the two-method screen without a customer sends
// the operator back to the payment screen, where the card is read.
TEST_P(TarjetaCobroScreen, TheTwoMethodScreenWithACompanyCardAndNoCustomerGoesBackToThePaymentScreen)
{
    sesion().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES ('TJE', 'EMPRESA', 'F', 50)"));
    // Loads the payment methods again after the insert, so that the screen opened below offers the
    // new one.
    CargaFormasCobro(t.app());
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        t.dialogs().expect(QStringLiteral("Frm2Cobros"), [&](QDialog &s) {
            auto &dos = static_cast<Frm2Cobros &>(s);
            // findData gives -1 when the method is not on offer, and that must not be passed on as
            // a choice.
            const int tje = dos.CmdPago1->findData(QStringLiteral("TJE"));
            ASSERT_GE(tje, 0);
            dos.EligePago1(tje);
            // Puts the full amount on this method, so that the amounts are not what stops the
            // payment.
            dos.PonImportePago1(total);
            test::RespondeMensaje(t, QStringLiteral("FrmMensaje"),
                                  QStringLiteral("Para usar la tarjeta PREPAGO, tiene que pasar la tarjeta (en la pantalla anterior) "
                                                 "antes de pulsar las dos formas de pago"));
            dos.CmdCobrar->click();
            EXPECT_EQ(dos.result(), QDialog::Rejected);
            // No result is handed back, so the payment screen has nothing to store and the
            // operator can go on there.
            EXPECT_FALSE(dos.Resultado());
        });
        cobrar.CmdCobro2->click();
        EXPECT_TRUE(t->state<EstadoCobro>().FormaPago1Venta.isEmpty());  // one method again
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
}

TEST_P(TarjetaCobroScreen, WithoutEntriesThePointsKeyOnlyEmptiesTheCardBox)
{
    t->state<AjustesCaja>().TarjetaPuntos = true;
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        EXPECT_EQ(cobrar.CmdPuntos->caption(), QStringLiteral("Puntos"));
        // Only part of a code, and it matches no customer; the key empties the box without trying
        // to read it.
        cobrar.txtTarjeta->setText(QStringLiteral("TJ"));
        // No keypad is queued, since without entries the key opens none.
        cobrar.CmdPuntos->click();
        EXPECT_TRUE(cobrar.txtTarjeta->text().isEmpty());
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
}

// A child screen closing makes the payment screen active again: the card
// balance shown is emptied and, in a shop, the order key follows the
// document type again, while the sale as prepared (the customer read) stays.
TEST_P(TarjetaCobroScreen, AChildScreenClosingEmptiesTheCardBalanceAndRereadsTheShopKeys)
{
    // Both kinds of business run on the same sale. Each round leaves the payment, and the setting
    // is changed before the screen opens again.
    for (const bool tienda : {false, true}) {
        SCOPED_TRACE(tienda);
        t->state<ParametrosPantallaVentas>().EsTienda = tienda;
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
            auto &cobrar = static_cast<FrmCobrar &>(d);
            lee(cobrar, QStringLiteral("TJ10"));
            EXPECT_EQ(cobrar.LblTarjetaSaldo->text(), QStringLiteral("Saldo tarjeta 25,00€"));
            // Keeps the panel's text to compare with later, which shows that the refresh leaves
            // the customer alone.
            const QString cliente = cobrar.LblClientes->text();
            // Shown by force, so the check below means something: in a shop the refresh has to
            // hide it, elsewhere it has to leave it visible.
            cobrar.CmdModifica->show();
            // The e-receipt key's keypad, left.
            ASSERT_TRUE(cobrar.SonicClickUltra2->isVisible());
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad2"), [](QDialog &k) { k.reject(); });
            cobrar.SonicClickUltra2->click();
            EXPECT_TRUE(cobrar.LblTarjetaSaldo->text().isEmpty());
            EXPECT_EQ(cobrar.LblClientes->text(), cliente);
            // In a shop the order key shows only together with the document type; outside a shop
            // it stays hidden in either case.
            EXPECT_EQ(cobrar.BtnPedidos->isVisible(), tienda && cobrar.Tipo->isVisible());
            EXPECT_EQ(cobrar.CmdModifica->isVisible(), !tienda);
            cobrar.cmdSalir->click();
        });
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
    }
}

// The TEST_P bodies run only through an instantiation, which this gives them for the engines.
TPV_ENGINE_TEST_SUITE(TarjetaCobroScreen);

} // namespace
} // namespace tpv
