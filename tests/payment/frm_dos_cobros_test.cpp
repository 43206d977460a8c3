// The two-method screen's answer: the two methods and amounts confirmed, or
// none when it is left; and its type list, hidden for a document printed
// already, whatever text an earlier screen left behind.
#include "core/mensajes.h"
#include "core/venta_abierta.h"
#include "customers/frm_clientes2.h"
#include "platform/vb_format.h"
#include "support/dialog_script.h"
#include "payment/frm_cobrar.h"
#include "payment/frm_dos_cobros.h"
#include "ui/frm_cambia_cantidad.h"
#include "startup/formas_pago_iva.h"
#include "state/catalogo_cobros.h"
#include "state/estado_cobro.h"
#include "state/estado_cliente_venta.h"
#include "state/parametros_pantalla_ventas.h"
#include "core/formato.h"
#include "support/till_test.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QImage>
#include <QTest>
#include <QTableWidget>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// Exercises the two-method payment screen, its variant for QR payments and, for the pictures, the
// ordinary payment screen. Each test starts with 1250 to collect in the shared state, which the
// two-method screen divides between a first and a second method. A test builds the screen, queues
// a script under its name and shows it; the script works the keys while the screen is open, and
// the result is read once it has closed. Sale, customer and message values are shared between
// screens, so the tests that depend on one set it again before building the next screen.
class FrmDosCobrosTest : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        loadStartupState();
        CargaFormasCobro(t.app());
        t->state<EstadoCobro>().TotalACobrar = 1250;
    }

    // Gives the position in the screen's own session list, which is what `EligePago2` takes, or -1
    // when the method is not offered.
    static int indice(Frm2Cobros &dos, QStringView codigo)
    {
        for (int i = 0; i < dos.sesion().Formas().size(); ++i)
            if (dos.sesion().Formas().at(i).Codigo == codigo)
                return i;
        return -1;
    }
};

// Both payment screens show their keys' pictures from the picture store;
// the payment screen's "Limpiar" takes its own when the sale is prepared.
TEST_P(FrmDosCobrosTest, ThePaymentKeysShowTheirPictures)
{
    namespace D = ui::FrmDibujosMesas;
    using Tecla = ui::TouchButton *;
    // The null check comes first because two empty images compare equal, and a missing picture
    // would then pass as a match.
    const auto comprueba = [](const std::vector<std::pair<Tecla, QPixmap>> &casos) {
        for (const auto &[tecla, dibujo] : casos) {
            SCOPED_TRACE(tecla->objectName().toStdString());
            ASSERT_FALSE(dibujo.isNull());
            EXPECT_EQ(tecla->picture().toImage(), dibujo.toImage());
        }
    };
    {
        Frm2Cobros dos(t.app());
        comprueba({{dos.CmdCobrar, D::ImageList48(45)}, {dos.cmdSalir, D::ImageList128(1)},
                   {dos.CmdModifica, D::NuevosimagenBotones48(3)}, {dos.CmdClientes, D::NuevosimagenBotones48(4)},
                   {dos.CmdPax, D::ImageList48(27)}, {dos.CmdPuntos, D::Menosusado(13)}});
    }
    FrmCobrar cobrar(t.app());
    // This key has no picture when the screen is built; the script below finds it only once the
    // screen is open, so it has to be checked on both sides of showing.
    EXPECT_TRUE(cobrar.fpBtn2->picture().isNull());
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &) {
        comprueba({{cobrar.CmdCobrar, D::ImageList48(45)}, {cobrar.cmdSalir, D::ImageList128(1)},
                   {cobrar.CmdModifica, D::NuevosimagenBotones48(3)}, {cobrar.CmdClientes, D::NuevosimagenBotones48(4)},
                   {cobrar.CmdPax, D::ImageList48(27)}, {cobrar.CmdPuntos, D::Menosusado(13)},
                   {cobrar.fpBtn2, D::ImageList128(32)}});
        cobrar.cmdSalir->click();
    });
    t->dialogs().show(cobrar);
    t.dialogs().verifyAllShown();
}

// The screen offers the methods as they stand when it opens: one added in
// the back office after the start is offered, one marked "N" is not, and
// the start-up's list is left as it was loaded.
TEST_P(FrmDosCobrosTest, TheMethodsAreReadWhenTheScreenOpens)
{
    // Counted before the two inserts, to compare with the shared list after the screen has done
    // its own reading.
    const qsizetype cargadas = t->state<CatalogoCobros>().ListaFormasPago.size();
    db().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES (?, ?, ?, ?)"),
                 {QStringLiteral("BIZ"), QStringLiteral("BIZUM"), QStringLiteral("T"), 5});
    db().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES (?, ?, ?, ?)"),
                 {QStringLiteral("CAS"), QStringLiteral("CONSUMO CASA"), QStringLiteral("N"), 6});
    // Built after the inserts, since the methods are read during construction: nothing here shows
    // the screen.
    Frm2Cobros dos(t.app());
    EXPECT_GE(dos.CmdPago1->findText(QStringLiteral("BIZUM")), 0);
    EXPECT_GE(dos.CmdPago2->findText(QStringLiteral("BIZUM")), 0);
    EXPECT_GE(indice(dos, u"BIZ"), 0);
    EXPECT_LT(dos.CmdPago1->findText(QStringLiteral("CONSUMO CASA")), 0);
    // The entry's data holds the method's code while its text is the description. The added rows
    // do not change which method is selected at first.
    EXPECT_EQ(dos.CmdPago1->currentData().toString(), QStringLiteral("CON"));
    EXPECT_EQ(t->state<CatalogoCobros>().ListaFormasPago.size(), cargadas);
}

TEST_P(FrmDosCobrosTest, TheTypeListIsHiddenForAPrintedDocumentOnly)
{
    // The flag is crossed with the leftover text: "ESTAIMPRESO" appears with the list both shown
    // and hidden, so only `Impreso` can decide.
    const struct {
        bool impreso;
        const char *textoPrevio;  // what an earlier screen left in the shared message
        bool visible;
    } casos[] = {
        {false, "", true},
        {false, "ESTAIMPRESO", true},
        {true, "ESTAIMPRESO", false},
        {true, "Cliente asignado", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.textoPrevio) + (c.impreso ? " impreso" : ""));
        t->state<EstadoDialogos>().TextoMensaje = QString::fromUtf8(c.textoPrevio);
        Frm2Cobros dos(t.app());
        // Set between construction and showing, so the screen has to take it into account when it
        // opens.
        dos.Impreso = c.impreso;
        t.dialogs().expect(QStringLiteral("Frm2Cobros"), [&](QDialog &) {
            // `isVisibleTo` asks whether the list would show along with its window, so the answer
            // does not depend on the window itself being visible.
            EXPECT_EQ(dos.Tipo->isVisibleTo(&dos), c.visible);
            dos.cmdSalir->click();
        });
        t->dialogs().show(dos);
        t.dialogs().verifyAllShown();
        EXPECT_FALSE(dos.Resultado());
    }
}

// The chosen document type is blue; the others are light grey on the
// two-method screen and light yellow on the screen of a QR payment
// received, before and after another type is touched.
TEST_P(FrmDosCobrosTest, TheTypesNotChosenTakeTheirScreensColour)
{
    const QColor azul(0, 0, 255), gris(224, 224, 224), amarillo(255, 255, 128);
    // Takes the screen by reference to the base type, so the QR variant passes through the same
    // steps; only the dialog name and the colour of the types not chosen differ.
    const auto comprueba = [&](Frm2Cobros &dos, const QString &nombre, const QColor &otro) {
        SCOPED_TRACE(nombre.toStdString());
        t.dialogs().expect(nombre, [&](QDialog &) {
            EXPECT_EQ(dos.Tipo->item(1, 1)->background().color(), azul);
            EXPECT_EQ(dos.Tipo->item(2, 1)->background().color(), otro);
            // The cell's rectangle is in viewport coordinates, so the click must go to the
            // viewport and not to the table widget itself.
            const QRect celda = dos.Tipo->visualItemRect(dos.Tipo->item(2, 1));
            QTest::mouseClick(dos.Tipo->viewport(), Qt::LeftButton, {}, celda.center());
            EXPECT_EQ(dos.Tipo->item(2, 1)->background().color(), azul);
            EXPECT_EQ(dos.Tipo->item(1, 1)->background().color(), otro);
            // Row 1 stands for "T" and row 2 for "F", so the touch changes the sale as well as the
            // colours.
            EXPECT_EQ(t->state<EstadoVenta>().TipoDocumentoVenta, QStringLiteral("F"));
            dos.cmdSalir->click();
        });
        t->dialogs().show(dos);
        t.dialogs().verifyAllShown();
    };
    // The sale is a ticket when each screen opens.
    t->state<EstadoVenta>().PonTipoDocumentoVenta(QStringLiteral("T"));
    {
        Frm2Cobros dos(t.app());
        comprueba(dos, QStringLiteral("Frm2Cobros"), gris);
    }
    // The first screen left the sale as "F"; without this the second would open with row 2 chosen
    // and the first colour check would fail.
    t->state<EstadoVenta>().PonTipoDocumentoVenta(QStringLiteral("T"));
    FRm2CobrosZapper qr(t.app());
    qr.PagadoZapper = 500;
    comprueba(qr, QStringLiteral("FRm2CobrosZapper"), amarillo);
}

TEST_P(FrmDosCobrosTest, ConfirmingHandsBackBothMethodsAndLeavingNothing)
{
    enum class Cierre { Cobrar, Salir, Ventana };
    for (const Cierre cierre : {Cierre::Cobrar, Cierre::Salir, Cierre::Ventana}) {
        SCOPED_TRACE(int(cierre));
        Frm2Cobros dos(t.app());
        t.dialogs().expect(QStringLiteral("Frm2Cobros"), [&](QDialog &) {
            const int tarjeta = indice(dos, u"TAR");
            ASSERT_GE(tarjeta, 0);
            // Only the second method is chosen here; the first stays on "CON", the one selected
            // when the screen opens.
            dos.EligePago2(tarjeta);
            dos.PonImportePago1(500);
            if (cierre == Cierre::Cobrar)
                dos.CmdCobrar->click();
            else if (cierre == Cierre::Salir)
                dos.cmdSalir->click();
            else
                dos.reject();
        });
        t->dialogs().show(dos);
        t.dialogs().verifyAllShown();
        if (cierre != Cierre::Cobrar) {
            // A method and an amount had already been entered, so leaving by the key or by the
            // window must discard them.
            EXPECT_FALSE(dos.Resultado());
            continue;
        }
        ASSERT_TRUE(dos.Resultado());
        const ResultadoDosCobros &r = *dos.Resultado();
        EXPECT_EQ(r.Forma1, QStringLiteral("CON"));
        EXPECT_EQ(r.Importe1, 500);
        EXPECT_EQ(r.Forma2, QStringLiteral("TAR"));
        // The second amount is never typed: it is what remains, 1250 - 500 = 750.
        EXPECT_EQ(r.Importe2, 750);
        EXPECT_TRUE(r.SaldosTarjetaEmpresa.isEmpty());
    }
}

// The customer key records the customer chosen, with the discount, on the
// open table; leaving the picker and removing the customer records none.
TEST_P(FrmDosCobrosTest, TheCustomerKeyRecordsTheCustomerOnTheOpenTable)
{
    db::Connection &c = db();
    // Takes the first table the database has, so the test does not depend on a fixed table number.
    const QString mesa = c.query(QStringLiteral("SELECT nMesa FROM DefMesas ORDER BY nMesa")).text(QStringLiteral("nMesa"));
    ASSERT_FALSE(mesa.isEmpty());
    c.execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni, Descuento, Puntos) "
                             "VALUES ('C1', '0', 'Ana Cliente', '12345678Z', 10, 5)"));
    // The screen pays the sale open on the table.
    c.execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ? WHERE nMesa = ?"), {true, mesa});
    t->state<EstadoVenta>().PonMesaActual(mesa);
    // Reads the table's row afresh at each call and joins customer and discount, as in "C1/10", so
    // the checks see what was stored and not what the screen shows.
    const auto mesaGuardada = [&] {
        const db::Recordset rs = c.query(QStringLiteral("SELECT Cliente, Descuento FROM DefMesas WHERE nMesa = ?"), {mesa});
        return rs.text(QStringLiteral("Cliente")) + u'/' + fmt::formatNumber(rs.number(QStringLiteral("Descuento")), QString());
    };
    Frm2Cobros dos(t.app());
    t.dialogs().expect(QStringLiteral("Frm2Cobros"), [&](QDialog &) {
        t.dialogs().expect(QStringLiteral("FrmClientes2"), [](QDialog &d) {
            auto &selector = static_cast<FrmClientes2 &>(d);
            selector.Buscar(QStringLiteral("ana"));
            // Exactly one match is required before index 0 is chosen; the search is typed in lower
            // case and still finds "Ana Cliente".
            ASSERT_EQ(selector.Clientes().size(), 1);
            selector.EligeCliente(0);
        });
        dos.CmdClientes->click();
        // The row is written at once, while the payment screen is still open, and holds the
        // internal code "C1", not the customer's `Codigo` of "0".
        EXPECT_EQ(mesaGuardada(), QStringLiteral("C1/10"));
        // Left without a choice, answered yes: no customer, no discount.
        t.dialogs().expect(QStringLiteral("FrmClientes2"), [](QDialog &d) { d.reject(); });
        // Queued together with the picker's script because both dialogs open within the one click
        // below: leaving the picker leads to the question.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Desea borrar la asignación  del cliente?"));
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
        });
        dos.CmdClientes->click();
        // Removal is stored as "0" for the customer and 0 for the discount, replacing the "C1/10"
        // written a moment earlier.
        EXPECT_EQ(mesaGuardada(), QStringLiteral("0/0"));
        dos.cmdSalir->click();
    });
    t->dialogs().show(dos);
    t.dialogs().verifyAllShown();
}

// Opening, the screen reads the sale's customer card into its card box:
// the panel shows the card's customer and the points go by that card; the
// amounts stay those handed over. No card, or no customer, leaves it empty.
TEST_P(FrmDosCobrosTest, OpeningReadsTheSaleCustomersCardIntoTheCardBox)
{
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni, Descuento, Puntos) "
                                "VALUES ('C7', 'TJ7', 'Eva Tarjeta', '12345678Z', 0, 40)"));
    // The card is read only when both values are present: "0" stands for none in either, and one
    // of them alone is not enough.
    const struct {
        const char *cliente, *tarjeta;
        bool leida;
    } casos[] = {{"C7", "TJ7", true}, {"C7", "0", false}, {"0", "TJ7", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.cliente) + "/" + c.tarjeta);
        auto &venta = t->state<EstadoVenta>();
        venta.PonCliente(QString::fromLatin1(c.cliente), QString::fromLatin1(c.tarjeta), 0);
        // Cleared on each pass so that points from the pass before cannot be taken for those of
        // this card.
        t->state<EstadoClienteVenta>().PuntosCliente = 0;
        Frm2Cobros dos(t.app());
        // Checked before the screen is shown, so the reading has to happen while it is built.
        EXPECT_EQ(dos.txtTarjeta->text(), c.leida ? QStringLiteral("TJ7") : QString());
        EXPECT_EQ(dos.ClientePorTarjeta, c.leida);
        EXPECT_EQ(dos.LblClientes->text().contains(QStringLiteral("Puntos Existentes: 40")), c.leida);
        EXPECT_EQ(dos.LblCobradoA->caption(), FormateaCentimos(1250));
        t.dialogs().expect(QStringLiteral("Frm2Cobros"), [&](QDialog &) {
            dos.EligePago2(indice(dos, u"TAR"));
            dos.PonImportePago1(500);
            dos.CmdCobrar->click();
        });
        t->dialogs().show(dos);
        t.dialogs().verifyAllShown();
        ASSERT_TRUE(dos.Resultado());
        // Confirming leaves the card that was read in the shared customer state, or an empty text
        // when none was, even though the sale itself carried "TJ7" in the last case.
        EXPECT_EQ(t->state<EstadoClienteVenta>().TarjetaPuntos, c.leida ? QStringLiteral("TJ7") : QString());
    }
}

TEST_P(FrmDosCobrosTest, TypingAmountOneNamesBothMethodsAndAnUnevenSplitHidesThePayKey)
{
    // Against a total of 12.50, typing 5 leaves 7.50 for the second method and the pay key stays.
    // Typing 13 is more than the total, so the message appears and the key goes. A cancelled
    // keypad leaves the split as it was.
    const struct {
        const char *tecleado;  // nullptr: the keypad is cancelled
        bool cobrar;
    } casos[] = {{"5", true}, {"13", false}, {nullptr, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado ? c.tecleado : "cancelado");
        Frm2Cobros dos(t.app());
        QString pago1, pago2;
        t.dialogs().expect(QStringLiteral("Frm2Cobros"), [&](QDialog &) {
            dos.EligePago2(indice(dos, u"TAR"));
            // Both names are taken from the lists before the click, to build the keypad title and
            // the label text expected further down.
            pago1 = dos.CmdPago1->currentText();
            pago2 = dos.CmdPago2->currentText();
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &k) {
                EXPECT_EQ(static_cast<FrmCambiaCantidad &>(k).Titulo(), QStringLiteral("Cantidad pagada ") + pago1);
                if (!c.tecleado) {
                    k.reject();
                    return;
                }
                static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QString::fromLatin1(c.tecleado));
                k.accept();
            });
            if (!c.cobrar)
                t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &) {
                    EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("No coinciden los importes con el total"));
                });
            dos.LblCobradoA->click();
            // Checked for all three cases, so the label names both methods even after a cancelled
            // keypad or a refused amount.
            EXPECT_EQ(dos.Label6->text(), QStringLiteral("Forma de cobro ") + pago1 + u' ' + pago2);
            EXPECT_EQ(dos.CmdCobrar->isVisibleTo(&dos), c.cobrar);
            dos.cmdSalir->click();
        });
        t->dialogs().show(dos);
        t.dialogs().verifyAllShown();
    }
}

// The side keys carry their texts only with the button texts setting on;
// their pictures always.
TEST_P(FrmDosCobrosTest, TheSideKeysShowTheirTextsOnlyWithTheTextsSetting)
{
    for (const bool textos : {false, true}) {
        SCOPED_TRACE(textos);
        // Set before the screen is built, as the captions are read without it ever being shown.
        t->state<ParametrosPantallaVentas>().TextoBoton = textos;
        Frm2Cobros dos(t.app());
        // Gives the expected caption, empty with the setting off. Its parameter `t` hides the
        // fixture's `t` inside the lambda.
        const auto texto = [textos](const char *t) { return textos ? QString::fromLatin1(t) : QString(); };
        EXPECT_EQ(dos.CmdModifica->caption(), texto("Modifica"));
        EXPECT_EQ(dos.CmdPax->caption(), texto("Comensales"));
        EXPECT_EQ(dos.CmdClientes->caption(), texto("Clientes"));
        // The points key has no text under either setting, while the pay and exit keys below keep
        // theirs under both.
        EXPECT_EQ(dos.CmdPuntos->caption(), QString());
        EXPECT_EQ(dos.CmdCobrar->caption(), QStringLiteral("Cobrar"));
        EXPECT_EQ(dos.cmdSalir->caption(), QStringLiteral("Salir"));
        for (ui::TouchButton *b : {dos.CmdModifica, dos.CmdPax, dos.CmdClientes, dos.CmdPuntos})
            EXPECT_FALSE(b->picture().isNull()) << b->objectName().toStdString();
    }
}

// The arrow keys in the type list choose the type as a touch does, the
// current row following it; Enter or the left arrow there moves on to the
// first method's list.
TEST_P(FrmDosCobrosTest, TheTypeListIsWorkedByTheKeys)
{
    const QColor azul(0, 0, 255), gris(224, 224, 224);
    for (const Qt::Key salida : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Left}) {
        SCOPED_TRACE(int(salida));
        t->state<EstadoVenta>().PonTipoDocumentoVenta(QStringLiteral("T"));
        Frm2Cobros dos(t.app());
        // The current row starts on the sale's type, so one Down reaches row 2, "F", and one Up
        // returns to row 1, "T".
        EXPECT_EQ(dos.Tipo->currentRow(), 1);
        t.dialogs().expect(QStringLiteral("Frm2Cobros"), [&](QDialog &) {
            dos.activateWindow();
            // Keyboard focus belongs to the active window, so without this wait the `hasFocus`
            // check at the end could fail for reasons outside the screen.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dos));
            dos.Tipo->setFocus();
            QTest::keyClick(dos.Tipo, Qt::Key_Down);
            EXPECT_EQ(t->state<EstadoVenta>().TipoDocumentoVenta, QStringLiteral("F"));
            EXPECT_EQ(dos.Tipo->item(2, 1)->background().color(), azul);
            EXPECT_EQ(dos.Tipo->item(1, 1)->background().color(), gris);
            QTest::keyClick(dos.Tipo, Qt::Key_Up);
            EXPECT_EQ(t->state<EstadoVenta>().TipoDocumentoVenta, QStringLiteral("T"));
            EXPECT_EQ(dos.Tipo->item(1, 1)->background().color(), azul);
            QTest::keyClick(dos.Tipo, salida);
            EXPECT_TRUE(dos.CmdPago1->hasFocus());
            // Closes the method list in case moving there opened it, before the exit key is
            // clicked; on a closed list it does nothing.
            dos.CmdPago1->hidePopup();
            dos.cmdSalir->click();
        });
        t->dialogs().show(dos);
        t.dialogs().verifyAllShown();
    }
}

TPV_ENGINE_TEST_SUITE(FrmDosCobrosTest);

} // namespace
} // namespace tpv
