// Card sale, refund and pinpad results on both engines: what is recorded,
// what is printed and what the operator is told.
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "payment/ajustes_tarjeta.h"
#include "payment/intercambio_tarjeta.h"
#include "payment/operaciones_pendientes.h"
#include "payment/pago_tarjeta.h"
#include "payment/pasarela_falsa.h"
#include "payment/pinpad_tarjeta.h"
#include "payment/registro_tarjeta.h"
#include "platform/print_output.h"
#include "printing/impresoras_sistema.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_tarjeta.h"
#include "core/venta_abierta.h"
#include "support/ajustes_tarjeta_prueba.h"
#include "support/golden.h"
#include "support/texto_pdf.h"
#include "support/till_test.h"

#include "core/formato.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

namespace tpv {
namespace {

using platform::ScriptedDialogs;
using test::PasarelaFalsa;
using test::respuestaPasarela;

// Fixture shared by the TEST_P cases. The receipt printer setting names a file in the test folder,
// so what the till prints can be read back as bytes. A test that makes an exchange creates a fake
// gateway, points the till at it and announces the dialogs it expects before it calls the payment
// code, because those calls do not return until the dialogs have closed.
class PagoTarjetaTest : public test::TillTest
{
protected:
    // The base SetUp runs first because the later steps use the till and its folder. The ticket
    // file is created empty, so bytes found in it later come from the test itself.
    void SetUp() override
    {
        TillTest::SetUp();
        test::CargaAjustesTarjetaPrueba(t);
        t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
        t->state<AjustesImpresoras>().PuertoTicket = t.folder().file(QStringLiteral("TICKET.prn"));
    }

    // Entry 1 of the request list is the gateway port. The fake must already exist, since the port
    // is taken from it, and a test with a second fake has to call this again or its requests still
    // go to the first one.
    void apuntaA(const PasarelaFalsa &p) { t->state<EstadoTarjeta>().DatosPeticionTarjeta[1] = QString::number(p.puerto()); }

    // The table name is pasted into the SQL text because a name cannot be a bound parameter. Pass
    // literals from the test code only.
    int filas(const char *tabla)
    {
        return int(db().query(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(tabla))).recordCount());
    }

    // Returns an empty array both when nothing was printed and when the file cannot be opened, so
    // a test that expects printed output must compare the content and not just the absence of an
    // error.
    QByteArray ticket()
    {
        QFile f(t.folder().file(QStringLiteral("TICKET.prn")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The null handler means the test does nothing to the dialog itself: it has to close through
    // the end of the exchange, or through a button press that the test schedules on a timer. Two
    // exchanges in one test need two calls.
    void esperaTerminal() { t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr); }
};

TEST_P(PagoTarjetaTest, ApprovedSaleIsRecordedWithItsCentsAndAMaskedCard)
{
    PasarelaFalsa pasarela(respuestaPasarela('A', "APROBADA"));
    apuntaA(pasarela);
    auto &venta = t->state<EstadoVenta>();
    // The sale has no customer. The movement must still be written, with code "0" and a single
    // space as the name, and the sale's own current customer reads "0" afterwards.
    venta.PonClienteActual({});
    esperaTerminal();
    EXPECT_EQ(CobraConTarjeta(t.app(), QStringLiteral("25,60"), QStringLiteral("TA0000000000007 TPV1"),
                              QStringLiteral("TA0000000000007")),
              QStringLiteral("OK"));
    // The amount travels as ten digits from offset 152 of the request, in cents and padded with
    // zeros: 25,60 becomes 2560 and then 0000002560.
    EXPECT_EQ(pasarela.recibido().mid(152, 10), QByteArray("0000002560"));
    EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.isEmpty());

    const db::Recordset rs = db().query(QStringLiteral("SELECT * FROM TARJETA_VENTAS"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("doc")), QStringLiteral("TA0000000000007"));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("importe")), 25.60);
    // Trimmed because the card field can carry trailing blanks, which the masking keeps. Six
    // leading and four trailing digits stay readable.
    EXPECT_EQ(rs.text(QStringLiteral("NTarjeta")).trimmed(), QStringLiteral("454801******1234"));
    // 0 is the signature code that the verification test further down pairs with mode "P".
    EXPECT_EQ(rs.integer(QStringLiteral("Firma")), 0);
    EXPECT_EQ(rs.text(QStringLiteral("NombreComercio")), QStringLiteral("PAYTEF"));

    const db::Recordset mov = db().query(QStringLiteral("SELECT * FROM movimiento"));
    ASSERT_EQ(mov.recordCount(), 1);
    EXPECT_EQ(mov.text(QStringLiteral("Descripcion")), QStringLiteral("VENTA PAY"));
    EXPECT_EQ(mov.text(QStringLiteral("CodigoCliente")), QStringLiteral("0"));
    EXPECT_EQ(mov.text(QStringLiteral("NombreCliente")), QStringLiteral(" "));
    // Literal date and hour can be compared because the till under test runs on a fixed clock.
    EXPECT_EQ(mov.text(QStringLiteral("Fecha")), QStringLiteral("05/03/24"));
    EXPECT_EQ(mov.text(QStringLiteral("Hora")), QStringLiteral("10:00"));
    EXPECT_DOUBLE_EQ(mov.number(QStringLiteral("importe")), 25.60);
    EXPECT_EQ(venta.ClienteActual, QStringLiteral("0"));
    // The lookup accepts the short form of a document: TA7 finds the row stored under
    // TA0000000000007, so the number is widened with zeros before the search.
    EXPECT_EQ(DameTarjetaDocumento(t.app(), QStringLiteral("TA7")), QStringLiteral("454801******1234 VISA CONTACTLESS"));
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("4548010000001234")));
}

// A refusal is a known outcome: no receipt row, no movement, a failure ticket and a message. This
// goes through CobraVentaConTarjeta, which answers true or false, where CobraConTarjeta answers
// with a text such as OK, FALLO or PENDIENTE.
TEST_P(PagoTarjetaTest, RefusedSaleRecordsNothingPrintsTheTicketAndTellsWhy)
{
    PasarelaFalsa pasarela(respuestaPasarela('D', "SALDO INSUFICIENTE"));
    apuntaA(pasarela);
    esperaTerminal();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());
    EXPECT_EQ(CobraVentaConTarjeta(t.app(), QStringLiteral("25,60"), QStringLiteral("TA0000000000007")), false);
    // The message joins the result code and the gateway's own text. Only the start is compared, so
    // whatever follows may vary.
    EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(
        QStringLiteral("Codigo resultado 001 SALDO INSUFICIENTE")));
    EXPECT_EQ(filas("TARJETA_VENTAS"), 0);
    EXPECT_EQ(filas("movimiento"), 0);
    // The printed bytes are compared with a stored spool file, so a change to the layout of the
    // failure ticket shows up here.
    EXPECT_TRUE(test::matchesGolden(ticket(), QStringLiteral("fallo_tarjeta_venta/spool.prn")));
}

// The answer letter '?' is neither an approval nor a refusal. The call must give PENDIENTE, write
// no receipt row, and leave one pending row so that the charge can be settled later.
TEST_P(PagoTarjetaTest, UnreadableAnswerIsKeptPendingNotFailed)
{
    // A garbled answer may hide a charge: it is neither paid nor failed.
    PasarelaFalsa pasarela(respuestaPasarela('?', "RARO"));
    apuntaA(pasarela);
    esperaTerminal();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());
    EXPECT_EQ(CobraConTarjeta(t.app(), QStringLiteral("1,00"), QStringLiteral("r"), QStringLiteral("TA1")),
              QStringLiteral("PENDIENTE"));
    EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("No se sabe si el terminal ha cobrado 1,00")));
    EXPECT_EQ(filas("TARJETA_VENTAS"), 0);
    EXPECT_EQ(filas("OperacionesPendientesPago"), 1);
    // No failure ticket: the customer may have paid.
    EXPECT_TRUE(ticket().isEmpty());
}

// The operator cancels while the gateway is silent. The till then sends a second request that
// cancels the operation, and since the terminal confirms it the outcome is known: FALLO, nothing
// pending, and no message, although the failure ticket is still printed.
TEST_P(PagoTarjetaTest, RefundCancelledByTheOperatorIsCancelledAtTheTerminalAndFailsQuietly)
{
    PasarelaFalsa pasarela(respuestaPasarela('A', "APROBADA", "D"), PasarelaFalsa::Modo::Calla);
    // The steps are taken in order, one per request: the refund gets silence and the cancellation
    // gets an approval. If the second step were silent too, the outcome would be unknown and the
    // refund could not simply fail.
    pasarela.pasos = {{PasarelaFalsa::Modo::Calla, respuestaPasarela('A', "APROBADA", "D")},
                      {PasarelaFalsa::Modo::Responde, respuestaPasarela('A', "ANULADA")}};
    apuntaA(pasarela);
    t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
    // DevuelveConTarjeta blocks while its dialog is open, so the press must be scheduled
    // beforehand and run from the dialog's event loop. The window is looked up by name and must be
    // visible, since other top-level widgets may exist at that moment.
    QTimer::singleShot(200, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"Frm_TarjetasSpire" && w->isVisible())
                QMetaObject::invokeMethod(w, "Command1_Click");
    });
    EXPECT_EQ(DevuelveConTarjeta(t.app(), QStringLiteral("5,00"), QStringLiteral("TA1"), QStringLiteral("TA1")),
              QStringLiteral("FALLO"));
    // One request for the refund and one for its cancellation.
    EXPECT_EQ(pasarela.peticiones().size(), 2u);
    EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.isEmpty());
    EXPECT_EQ(filas("movimiento"), 0);
    EXPECT_EQ(filas("OperacionesPendientesPago"), 0);
    // No answer: neither contactless nor a sale.
    EXPECT_TRUE(test::matchesGolden(ticket(), QStringLiteral("fallo_tarjeta_cancelada/spool.prn")));
}

// A receipt printer that is not a raw ticket printer (an office printer, a
// port) gets the slip drawn: on the installed printer whose name in upper
// case is the setting, else on the current printer; its three lines one
// under the other. A page that cannot be started is told before the refusal.
TEST_P(PagoTarjetaTest, TheSlipIsDrawnOnAPagePrinterAndAPageThatCannotStartIsTold)
{
    // One way of setting the printer: the port setting, the card label in the answer, whether the
    // page can be started, and the printer on which the slip must end up.
    struct Caso {
        const char *puerto;
        const char *etiqueta;
        bool empieza;
        const char *dibujadaEn;
    };
    // The setting is compared with the upper-case form of the installed names. "OFICINA" matches
    // Oficina; "oficina" does not equal "OFICINA" and falls back to the current printer, as does
    // "COM1", which is not installed at all. The last case finds its printer but the page cannot
    // start.
    const Caso casos[] = {
        {"OFICINA", "VISA CONTACTLESS", true, "Oficina"},
        {"oficina", "VISA", true, "ACTUAL"},
        {"COM1", "VISA CONTACTLESS", true, "ACTUAL"},
        {"OFICINA", "VISA", false, "Oficina"},
    };
    const QString pdf = t.folder().file(QStringLiteral("fallo.pdf"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.puerto);
        // The pass before may have left a page here. Without the removal, its text could satisfy
        // this pass, and the check that a failed start leaves no file would not hold.
        QFile::remove(pdf);
        t->state<AjustesImpresoras>().PuertoTicket = QString::fromUtf8(c.puerto);
        auto &sistema = t->state<ImpresorasSistema>();
        sistema.ImpresoraActual = QStringLiteral("ACTUAL");
        sistema.Instaladas = [] { return QStringList{QStringLiteral("ACTUAL"), QStringLiteral("Oficina")}; };
        QString dibujadaEn;
        // Stands in for starting a page on a real printer: it notes the chosen name and sends the
        // drawing to a PDF, or reports a failure. It is installed again on each pass because it
        // captures locals of that pass by reference.
        sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
            dibujadaEn = nombre;
            if (!c.empieza)
                return platform::PrintResult::failed(QStringLiteral("Sin papel"));
            return salida.beginPdf(pdf, QStringLiteral("TICKET"));
        };
        PasarelaFalsa pasarela(respuestaPasarela('D', "DENEGADA", "V", c.etiqueta));
        apuntaA(pasarela);
        esperaTerminal();
        QStringList avisos;
        // The text is copied while the box is open, because TextoMensaje is one shared string and
        // a second message replaces the first.
        const auto anota = [&](QDialog &d) {
            avisos << t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        };
        // When the page cannot start, two boxes appear in this order: the printing failure and
        // then the refusal. The additional expectation therefore has to be registered first.
        if (!c.empieza)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), anota);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), anota);
        EXPECT_FALSE(CobraVentaConTarjeta(t.app(), QStringLiteral("25,60"), QStringLiteral("TA0000000000007")));
        t.dialogs().verifyAllShown();
        EXPECT_EQ(dibujadaEn, QString::fromUtf8(c.dibujadaEn));
        EXPECT_TRUE(ticket().isEmpty());
        // Must stop the test on a mismatch, since first() and last() below need a list that is not
        // empty.
        ASSERT_EQ(avisos.size(), c.empieza ? 1 : 2);
        EXPECT_TRUE(avisos.last().startsWith(QStringLiteral("Codigo resultado 001 DENEGADA"))) << avisos.last().toStdString();
        if (!c.empieza) {
            EXPECT_EQ(avisos.first(), QStringLiteral("Fallo al Imprimir ,\rSin papel"));
            EXPECT_FALSE(QFile::exists(pdf));
            continue;
        }
        // The text is read back from the PDF as trimmed lines without the blank ones, so the
        // comparison covers the words and their order from top to bottom but not the spacing.
        QStringList lineas;
        for (const QString &l : test::TextoPdf(pdf).split(u'\n', Qt::SkipEmptyParts))
            if (!l.trimmed().isEmpty())
                lineas << l.trimmed();
        // True when the label mentions CONTACTLESS, in which case the slip gets an extra first
        // line. "VISA CONTACTLESS" gives three lines, plain "VISA" gives two.
        const bool sinContacto = QByteArray(c.etiqueta).contains("CONTACTLESS");
        QStringList esperadas{QStringLiteral("VENTA"), QStringLiteral("Error ....")};
        if (sinContacto)
            esperadas.prepend(QStringLiteral("Contacless"));
        EXPECT_EQ(lineas, esperadas);
    }
}

// The sale closing's road against every kind of gateway answer: the stored
// rows hold exactly one payment or none, an unknown outcome is kept pending
// for the sale, and the operator is told what happened.
TEST_P(PagoTarjetaTest, EveryAnswerKindLeavesOnePaymentOrNoneAndTellsTheOperator)
{
    using M = PasarelaFalsa::Modo;
    // One gateway behaviour and what it must leave behind. `modo`, `letra` and `retardoMs` shape
    // the reply to the charge, while `cancelacion` shapes the reply to the cancel request, which
    // is sent only where `cancela` is set.
    struct Caso {
        const char *nombre;
        M modo;
        char letra;
        int retardoMs;
        bool cancela;  // Cancel pressed 100 ms into the wait
        M cancelacion;
        int pagos, pendientes;
        const char *aviso;  // start of what the operator reads; "" none
        const char *llegada;  // the day log of an answer that came; "" none
    };
    // The rows separate known outcomes from unknown ones. An approval, a refusal or a confirmed
    // cancellation is final and leaves nothing pending; a garbled or cut answer, a timeout, or a
    // cancel without confirmation leaves one pending row. An approval sent twice still counts as
    // one payment.
    const Caso casos[] = {
        {"approved", M::Responde, 'A', 0, false, M::Calla, 1, 0, "", "DataArrival A\n000 APROBADA"},
        {"refused", M::Responde, 'D', 0, false, M::Calla, 0, 0, "Codigo resultado 001 DENEGADA", "DataArrival D\n001 DENEGADA"},
        {"garbled", M::Responde, '?', 0, false, M::Calla, 0, 1, "No se sabe si el terminal ha cobrado 9,00",
         "DataArrival ?"},
        {"short", M::CortaYCierra, 'A', 0, false, M::Calla, 0, 1, "No se sabe si el terminal ha cobrado 9,00", ""},
        {"late, within the limit", M::Tarde, 'A', 100, false, M::Calla, 1, 0, "", "DataArrival A\n000 APROBADA"},
        {"after the time limit", M::Tarde, 'A', 900, false, M::Calla, 0, 1,
         "No se sabe si el terminal ha cobrado 9,00 (La pasarela no respondió a tiempo)", ""},
        {"cancel, the terminal cancels", M::Calla, 'A', 0, true, M::Responde, 0, 0,
         "Codigo resultado 003 Cancelador por usuario", ""},
        {"cancel, the terminal stays silent", M::Calla, 'A', 0, true, M::CierraSinNada, 0, 1,
         "No se sabe si el terminal ha cobrado 9,00 (Cancelada sin confirmación del terminal)", ""},
        {"twice", M::Dos, 'A', 0, false, M::Calla, 1, 0, "", "DataArrival A\n000 APROBADA"},
    };
    // Shortens the wait to keep the test quick, and fixes the meaning of the delays in the table:
    // an answer after 100 ms is in time, one after 900 ms is too late, and a cancel at 100 ms
    // falls inside the wait.
    t->state<EstadoTarjeta>().EsperaRespuestaMs = 400;
    int n = 0;
    for (const Caso &c : casos) {
        // Each case gets its own table and, below, its own document number. A charge left pending
        // by one case then neither blocks nor is counted in the next.
        const QString mesa = QStringLiteral("M%1").arg(++n);
        t->state<EstadoVenta>().PonMesaActual(mesa);
        PasarelaFalsa pasarela(respuestaPasarela(c.letra, "DENEGADA"), c.modo);
        pasarela.retardoMs = c.retardoMs;
        pasarela.corte = 150;
        // The first step answers the charge, the second the cancel request if there is one. For
        // the letter '?' the text still says APROBADA, so the case also proves that the letter
        // decides the outcome and not the text.
        pasarela.pasos = {{c.modo, respuestaPasarela(c.letra, c.letra == 'D' ? "DENEGADA" : "APROBADA"), c.retardoMs},
                          {c.cancelacion, respuestaPasarela('A', "ANULADA")}};
        apuntaA(pasarela);
        t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
        if (c.cancela)
            QTimer::singleShot(100, [] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (w->objectName() == u"Frm_TarjetasSpire" && w->isVisible())
                        QMetaObject::invokeMethod(w, "Command1_Click");
            });
        QString visto;
        // The message box is expected only where the case names a text. In the other cases `visto`
        // stays empty, which is checked further down.
        if (*c.aviso)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                visto = t->state<EstadoDialogos>().TextoMensaje;
                d.accept();
            });
        const QString doc = QStringLiteral("TA%1").arg(RellenaCeros(QString::number(n)));
        // The log grows through all the cases, so its length is noted here and only what is added
        // after this point is examined.
        const qsizetype registrado = t.dayLog().size();
        // Same order as the closing of a sale: charge first, and record the charge under its
        // document only if the sale was allowed to go on.
        if (CobraTarjetaVenta(t.app(), QStringLiteral("TAR"), QString(), QString(), QStringLiteral("9,00"),
                              QStringLiteral("Mesa ") + mesa))
            RegistraTarjetaVenta(t.app(), doc);
        // An empty list means that the expected dialogs did appear. The expectations are then
        // cleared, so a dialog missing in this case is not used up by the next one.
        EXPECT_TRUE(t.dialogs().pending().isEmpty()) << c.nombre;
        t.dialogs().clearExpectations();
        // The day log holds the answer's letter and its outcome, one line
        // each, only when an answer came.
        QStringList textos;  // without the date and time that open each line
        for (const QString &linea : t.dayLog().mid(registrado).split(u'\n', Qt::SkipEmptyParts))
            textos << linea.mid(20).trimmed();
        QStringList llegada;
        // Recognises an outcome line, which opens with a three-digit code and a space, as in "000
        // APROBADA".
        static const QRegularExpression conCodigo(QStringLiteral("^\\d{3} "));
        // Collects the arrival line and the line after it, if that one carries a code. An approval
        // gives "DataArrival A" and "000 APROBADA"; the garbled answer gives "DataArrival ?"
        // alone; with no answer the list stays empty.
        for (qsizetype i = 0; i < textos.size(); ++i)
            if (textos[i].startsWith(QStringLiteral("DataArrival"))) {
                llegada << textos[i];
                if (i + 1 < textos.size() && conCodigo.match(textos[i + 1]).hasMatch())
                    llegada << textos[i + 1];
            }
        EXPECT_EQ(llegada.join(u'\n'), QString::fromUtf8(c.llegada)) << c.nombre;
        if (*c.aviso)
            EXPECT_TRUE(visto.startsWith(QString::fromUtf8(c.aviso))) << c.nombre << ": " << visto.toStdString();
        else
            EXPECT_TRUE(visto.isEmpty()) << c.nombre << ": " << visto.toStdString();
        const int pagos = int(db().query(QStringLiteral("SELECT * FROM TARJETA_VENTAS WHERE doc = ?"), {doc}).recordCount());
        EXPECT_EQ(pagos, c.pagos) << c.nombre;
        EXPECT_EQ(int(OperacionesPendientesMesa(t.app(), mesa).size()), c.pendientes) << c.nombre;
        // What the gateway charged is stored, or kept pending, never lost.
        if (c.pendientes == 0) {
            // The fake keeps its own account in cents, so one payment of 9,00 must read 900 there
            // and no payment must read 0. Cases left pending are skipped, because there the
            // gateway may have charged or not.
            EXPECT_EQ(pasarela.cobrado(), c.pagos * 900) << c.nombre;
        }
    }
}

// A payment whose outcome is unknown blocks the sale's next payment until
// the operator says what the terminal did.
TEST_P(PagoTarjetaTest, PendingChargeIsSettledBeforeTheNextPayment)
{
    // The same unknown charge of 9,00 is noted three times and settled in three ways: confirmed
    // for the same amount, confirmed for a sale of another amount, and denied. The resolutions are
    // compared at the end in the order in which the rows were written.
    auto &venta = t->state<EstadoVenta>();
    venta.PonMesaActual(QStringLiteral("7"));
    OperacionPendientePago op;
    op.Dispositivo = QStringLiteral("TARJETA");
    op.Operacion = QStringLiteral("V");
    op.Referencia = QStringLiteral("TA Sin Nombre");
    op.Mesa = QStringLiteral("7");
    // 900 cents are the 9,00 of the sale below. Whether a confirmed charge can pay the sale
    // depends on this match.
    op.Centimos = 900;
    op.Motivo = QStringLiteral("La pasarela no respondió a tiempo");
    AnotaOperacionPendiente(t.app(), op);

    // Confirmed: that charge pays the sale, and no new exchange is made.
    PasarelaFalsa pasarela(respuestaPasarela('A', "APROBADA"));
    apuntaA(pasarela);
    // Accepting the box answers yes: the terminal did charge. The text is checked inside the
    // handler, while the question is on screen.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.contains(QStringLiteral("¿Lo cobró el terminal?")));
        d.accept();
    });
    // Settling comes before charging. The confirmed charge is held, the next CobraTarjetaVenta
    // takes it as the payment without contacting the gateway, and RegistraTarjetaVenta then writes
    // the receipt row under the document.
    ASSERT_TRUE(ResuelvePendientesVenta(t.app(), QStringLiteral("7"), QStringLiteral("9,00")));
    ASSERT_TRUE(CobraTarjetaVenta(t.app(), QStringLiteral("TAR"), QString(), QString(), QStringLiteral("9,00"),
                                  QStringLiteral("TA Sin Nombre")));
    RegistraTarjetaVenta(t.app(), QStringLiteral("TA0000000000009"));
    EXPECT_EQ(pasarela.conexiones(), 0);
    EXPECT_EQ(filas("TARJETA_VENTAS"), 1);
    EXPECT_TRUE(OperacionesPendientesMesa(t.app(), QStringLiteral("7")).empty());

    // Confirmed for another amount than the sale's: it is refunded first.
    AnotaOperacionPendiente(t.app(), op);
    // A second fake on a port of its own, so its request list holds the refund and nothing from
    // the step before.
    PasarelaFalsa devolucion(respuestaPasarela('A', "DEVUELTA", "D"));
    apuntaA(devolucion);
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());
    esperaTerminal();
    // The confirmed 9,00 cannot pay a sale of 12,00, so 900 cents go back. The call still returns
    // true because nothing is left open and the sale can be charged afresh.
    EXPECT_TRUE(ResuelvePendientesVenta(t.app(), QStringLiteral("7"), QStringLiteral("12,00")));
    ASSERT_EQ(devolucion.peticiones().size(), 1u);
    // Offset 7 of the request holds the operation letter: 'D' for a refund, 'V' for a sale.
    EXPECT_EQ(devolucion.peticiones()[0].at(7), 'D');
    EXPECT_EQ(devolucion.peticiones()[0].mid(152, 10), QByteArray("0000000900"));

    // Not charged: closed as such, the new payment goes ahead.
    AnotaOperacionPendiente(t.app(), op);
    // Rejecting the box answers no. No terminal dialog is expected, since a charge that was not
    // made needs no refund.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::reject());
    EXPECT_TRUE(ResuelvePendientesVenta(t.app(), QStringLiteral("7"), QStringLiteral("9,00")));
    const db::Recordset rs =
        db().query(QStringLiteral("SELECT Resolucion FROM OperacionesPendientesPago ORDER BY nlinea"));
    ASSERT_EQ(rs.recordCount(), 3);
    QStringList resoluciones;
    for (int i = 0; i < 3; ++i)
        resoluciones << rs.row(i).at(0).toString();
    EXPECT_EQ(resoluciones, (QStringList{QStringLiteral("APROBADA"), QStringLiteral("DEVUELTA"),
                                         QStringLiteral("NO COBRADA")}));
    // A resolution is acted on once.
    EXPECT_FALSE(ResuelveOperacionPendiente(t.app(), op.Id, QStringLiteral("APROBADA")));
}

// The terminal approves 999,99 for a sale of 4,80: that amount goes back,
// at once or at the sale's next payment, and is never taken as paid.
TEST_P(PagoTarjetaTest, AnApprovalOfAnotherAmountIsRefundedOrKeptForTheManager)
{
    using M = PasarelaFalsa::Modo;
    // Builds an answer whose amount differs from the one asked for. The ten characters at offset
    // 91 are replaced by ten digits, so the length stays the same and the fields behind them do
    // not move; always pass exactly ten.
    const auto respuesta = [](char letra, const char *operacion, const char *centimos) {
        QByteArray r = respuestaPasarela(letra, letra == 'A' ? "APROBADA" : "DENEGADA", operacion);
        r.replace(91, 10, centimos);
        return r;
    };
    const QByteArray otroImporte = respuesta('A', "V", "0000099999");
    const QByteArray devuelto = respuesta('A', "D", "0000099999");
    const QByteArray negado = respuesta('D', "D", "0000099999");
    auto &st = t->state<EstadoTarjeta>();
    st.DatosPeticionTarjeta[6] = QStringLiteral("QRT47");  // the terminal of the fake's answers
    // The expected text is captured by value because the handler runs later, when the payment code
    // opens the box and this lambda has already returned.
    const auto aviso = [this](const QString &empieza) {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, empieza](QDialog &d) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(empieza))
                << t->state<EstadoDialogos>().TextoMensaje.toStdString();
            d.accept();
        });
    };
    // Same check for a question, with `si` choosing the answer: accept for yes, reject for no.
    const auto pregunta = [this](const QString &empieza, bool si) {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, empieza, si](QDialog &d) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(empieza))
                << t->state<EstadoDialogos>().TextoMensaje.toStdString();
            si ? d.accept() : d.reject();
        });
    };
    // The current table is set first because pending charges are kept and looked up by table. The
    // reference is asked for on each call, so two attempts do not share one.
    const auto cobra = [&](const QString &mesa) {
        t->state<EstadoVenta>().PonMesaActual(mesa);
        return CobraTarjetaVenta(t.app(), QStringLiteral("TAR"), QString(), QString(), QStringLiteral("4,80"),
                                 ReferenciaVentaTarjeta(t.app(), QStringLiteral("TA")));
    };
    // Reads the row of the charge itself: amount asked, amount approved, operation, terminal and
    // resolution. Filtering on 'V' leaves out rows of refunds. EXPECT is used because the ASSERT
    // macros cannot appear in a lambda that returns a value.
    const auto pendiente = [&](const QString &mesa) {
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT Importe, ImporteRespuesta, OperacionRespuesta, TerminalRespuesta, Resolucion "
                           "FROM OperacionesPendientesPago WHERE Mesa = ? AND Operacion = 'V'"),
            {mesa});
        EXPECT_EQ(rs.recordCount(), 1);
        return QStringList{rs.text(QStringLiteral("Importe")), rs.text(QStringLiteral("ImporteRespuesta")),
                           rs.text(QStringLiteral("OperacionRespuesta")), rs.text(QStringLiteral("TerminalRespuesta")),
                           rs.text(QStringLiteral("Resolucion"))};
    };

    // Refunded at once: written first, closed once the terminal refunded.
    {
        PasarelaFalsa pasarela;
        // With the echo off, the scripted answers keep the amount written into them. Otherwise the
        // reply would carry the 4,80 that was asked for and the mismatch would not arise.
        pasarela.eco = false;
        pasarela.pasos = {{M::Responde, otroImporte}, {M::Responde, devuelto}};
        apuntaA(pasarela);
        // Two terminal dialogs: one for the charge and one for the refund that follows at once
        // without asking the operator.
        esperaTerminal();
        esperaTerminal();
        aviso(QStringLiteral("El terminal aprobó 999,99 en lugar de 4,80 y se ha devuelto."));
        // The terminal approved, yet the charge counts as failed, because the sale was not paid
        // with its own amount.
        EXPECT_FALSE(cobra(QStringLiteral("1")));
        t.dialogs().verifyAllShown();
        ASSERT_EQ(pasarela.peticiones().size(), 2u);
        EXPECT_EQ(pasarela.peticiones()[1].at(7), 'D');
        EXPECT_EQ(pasarela.peticiones()[1].mid(152, 10), QByteArray("0000099999"));
        // Each request its own reference.
        EXPECT_NE(ReferenciaVentaTarjeta(t.app(), QStringLiteral("TA")), ReferenciaVentaTarjeta(t.app(), QStringLiteral("TA")));
        // Charged 99999 cents and refunded 99999, so the gateway ends with nothing.
        EXPECT_EQ(pasarela.cobrado(), 0);
        // The row shows both sides: 480 cents requested and 99999 approved. Its resolution is
        // DEVUELTA because the refund was accepted.
        EXPECT_EQ(pendiente(QStringLiteral("1")),
                  (QStringList{QStringLiteral("480"), QStringLiteral("99999"), QStringLiteral("V"),
                               QStringLiteral("QRT47"), QStringLiteral("DEVUELTA")}));
        EXPECT_EQ(filas("TARJETA_VENTAS"), 0);
    }
    // Refused: pending for the manager; the next payment asks to refund it.
    PasarelaFalsa pasarela;
    pasarela.eco = false;
    // The three steps are the charge, a refused refund, and a refund that goes through later. The
    // last one is used only once the operator says yes.
    pasarela.pasos = {{M::Responde, otroImporte}, {M::Responde, negado}, {M::Responde, devuelto}};
    apuntaA(pasarela);
    esperaTerminal();
    esperaTerminal();
    aviso(QStringLiteral("El terminal aprobó 999,99 en lugar de 4,80 y no se ha podido devolver."));
    EXPECT_FALSE(cobra(QStringLiteral("2")));
    // Entry 4 is the resolution. Empty means that the row is still open, which makes the next
    // payment of this table stop and ask.
    EXPECT_EQ(pendiente(QStringLiteral("2")).value(4), QString());
    EXPECT_EQ(pasarela.cobrado(), 99999);
    // "No", and not refunded from the terminal either: it stays, no new charge.
    const QString queda = QStringLiteral("El terminal aprobó 999,99 en una operación de 4,80 que no se ha devuelto");
    // Two questions follow each other: whether to refund now, and after a no, whether the money
    // was already returned from the terminal. Two answers of no leave the charge as it was, and
    // the sale is held back.
    pregunta(queda, false);
    pregunta(QStringLiteral("¿Se devolvieron ya 999,99 desde el terminal?"), false);
    aviso(QStringLiteral("No se han devuelto 999,99: la operación sigue pendiente para el encargado"));
    EXPECT_FALSE(ResuelvePendientesVenta(t.app(), QStringLiteral("2"), QStringLiteral("4,80")));
    EXPECT_EQ(pendiente(QStringLiteral("2")).value(4), QString());
    // "Sí": refunded through the terminal, and the sale may be charged.
    pregunta(queda, true);
    esperaTerminal();
    // The yes sends the refund and closes the row. True means that the sale may now be charged its
    // 4,80, not that it has been paid.
    EXPECT_TRUE(ResuelvePendientesVenta(t.app(), QStringLiteral("2"), QStringLiteral("4,80")));
    t.dialogs().verifyAllShown();
    EXPECT_EQ(pendiente(QStringLiteral("2")).value(4), QStringLiteral("DEVUELTA"));
    EXPECT_EQ(pasarela.cobrado(), 0);
    // The charge, the refused refund and the accepted one. The round answered with no sent
    // nothing, or this would be four.
    EXPECT_EQ(pasarela.peticiones().size(), 3u);
    // The refunded charge must not stay behind as a confirmed amount, or the next payment would
    // take it as paid without contacting the terminal.
    EXPECT_TRUE(t->state<EstadoTarjeta>().CargoConfirmadoImporte.isEmpty());
}

// A charge approved for another amount whose refund's outcome is unknown:
// that refund is put to the operator before anything else is done for the
// charge, so one refund is made for it, never two.
TEST_P(PagoTarjetaTest, ARefundOfUnknownOutcomeIsSettledBeforeItsChargeIsRefundedAgain)
{
    // One answer of the operator about the earlier refund, with the number of new refunds and the
    // resolution that must follow from it.
    struct Caso {
        const char *nombre;
        bool laDevolvio;    // the operator's answer about the earlier refund
        int devoluciones;   // new refunds sent to the terminal
        const char *resolucionDevolucion;
    };
    const Caso casos[] = {
        {"the earlier refund went through", true, 0, "APROBADA"},
        {"the earlier refund did not", false, 1, "NO COBRADA"},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString mesa = QStringLiteral("R%1").arg(++n);
        // The charge: 480 cents asked, 99999 approved. It is noted before the refund so that
        // ordering by nlinea puts it in row 0 below.
        OperacionPendientePago cargo;
        cargo.Dispositivo = QStringLiteral("TARJETA");
        cargo.Operacion = QStringLiteral("V");
        cargo.Referencia = QStringLiteral("TA ref ") + mesa;
        cargo.Mesa = mesa;
        cargo.Centimos = 480;
        cargo.OperacionRespuesta = QStringLiteral("V");
        cargo.CentimosRespuesta = 99999;
        AnotaOperacionPendiente(t.app(), cargo);
        // The refund is a copy with the same table and reference. Its amount is the 99999 that the
        // terminal approved, not the 480 of the sale, and the answer fields are cleared because
        // this request never got an answer.
        OperacionPendientePago devolucion = cargo;
        devolucion.Operacion = QStringLiteral("D");
        devolucion.Centimos = 99999;
        devolucion.OperacionRespuesta.clear();
        devolucion.CentimosRespuesta.reset();
        devolucion.Motivo = QStringLiteral("La pasarela no respondió a tiempo");
        AnotaOperacionPendiente(t.app(), devolucion);

        PasarelaFalsa pasarela(respuestaPasarela('A', "DEVUELTA", "D"));
        apuntaA(pasarela);
        // The earlier refund is asked about first. A yes closes both rows without a new request; a
        // no marks that refund NO COBRADA and leads to the question whether to refund now.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.contains(QStringLiteral("¿La devolvió el terminal?")))
                << t->state<EstadoDialogos>().TextoMensaje.toStdString();
            c.laDevolvio ? d.accept() : d.reject();
        });
        if (!c.laDevolvio) {
            t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());  // refund it now
            esperaTerminal();
        }
        EXPECT_TRUE(ResuelvePendientesVenta(t.app(), mesa, QStringLiteral("4,80")));
        t.dialogs().verifyAllShown();
        EXPECT_EQ(int(pasarela.peticiones().size()), c.devoluciones);
        EXPECT_TRUE(OperacionesPendientesMesa(t.app(), mesa).empty());
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT Operacion, Resolucion FROM OperacionesPendientesPago WHERE Mesa = ? ORDER BY nlinea"),
            {mesa});
        // Still two rows in both cases: the charge ends as DEVUELTA, by the earlier refund or by
        // the new one, and the earlier refund keeps its own resolution.
        ASSERT_EQ(rs.recordCount(), 2);
        EXPECT_EQ(rs.row(0).at(1).toString(), QStringLiteral("DEVUELTA"));
        EXPECT_EQ(rs.row(1).at(1).toString(), QString::fromLatin1(c.resolucionDevolucion));
        // Asked again, nothing is left to refund.
        EXPECT_TRUE(ResuelvePendientesVenta(t.app(), mesa, QStringLiteral("4,80")));
        EXPECT_EQ(int(pasarela.peticiones().size()), c.devoluciones);
    }
}

// A request the till cannot build or address sends nothing: the operator
// reads why in a message box and the terminal dialog stays until cancelled,
// for a refund too, whose cancel the caller tells no further.
TEST_P(PagoTarjetaTest, ARequestThatCannotBeBuiltIsToldAndWaitsForTheCancel)
{
    // One way in which a request cannot be made. `terminal` is false when the fault is found
    // before the terminal dialog opens, so no cancel press is needed.
    struct Caso {
        const char *nombre;
        int entrada;  // of the request list set to `valor`; -1 none
        QString valor;
        QString importe;
        QString referencia;
        bool terminal;  // the terminal dialog is opened
        const char *caja;  // start of the box's text
    };
    // The long values are one character over their limit: 85 against 84 for the reference and 11
    // against 10 for the reader code. The amount "5,0x" is rejected before the dialog appears; the
    // other faults are found with the dialog open.
    const Caso casos[] = {
        {"reference too long", -1, {}, QStringLiteral("5,00"), QString(85, u'r'), true,
         "La referencia tiene más de 84 caracteres"},
        {"reader code too long", 3, QStringLiteral("12345678901"), QStringLiteral("5,00"), QStringLiteral("TA1"), true,
         "El código de lector tiene más de 10 caracteres"},
        {"no address", 0, QString(), QStringLiteral("5,00"), QStringLiteral("TA1"), true,
         "No hay dirección de la pasarela de pago"},
        {"port not a number", 1, QStringLiteral("80a"), QStringLiteral("5,00"), QStringLiteral("TA1"), true,
         "El puerto «80a» de la pasarela de pago no es válido"},
        {"amount not an amount", -1, {}, QStringLiteral("5,0x"), QStringLiteral("TA1"), false,
         "El importe «5,0x» no es válido para la tarjeta"},
    };
    PasarelaFalsa pasarela(respuestaPasarela('A', "APROBADA"));
    for (const Caso &c : casos) {
        for (const bool devolucion : {false, true}) {
            const std::string que = std::string(c.nombre) + (devolucion ? ", refund" : ", sale");
            // Loads the settings again because the pass before may have changed an entry. The
            // case's own value must be set last: in the port case it replaces the port that
            // apuntaA has just written.
            test::CargaAjustesTarjetaPrueba(t);
            apuntaA(pasarela);
            if (c.entrada >= 0)
                t->state<EstadoTarjeta>().DatosPeticionTarjeta[c.entrada] = c.valor;
            QString caja;
            const auto leeCaja = [&](QDialog &d) {
                caja = static_cast<QMessageBox &>(d).text();
                d.accept();
            };
            // Set from inside the handler, before the cancel button is pressed, so it proves that
            // the box did not take the terminal dialog down with it.
            bool abiertoTrasLaCaja = false;
            if (c.terminal)
                t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), [&](QDialog &d) {
                    abiertoTrasLaCaja = d.isVisible();
                    ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
                });
            t.dialogs().expect(QStringLiteral("QMessageBox"), leeCaja);
            QString aviso;
            // Only the sale tells the operator about the cancellation. For a refund no such box is
            // expected.
            if (!devolucion)
                t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                    aviso = t->state<EstadoDialogos>().TextoMensaje;
                    d.accept();
                });
            const QString resultado = devolucion
                                        ? DevuelveConTarjeta(t.app(), c.importe, c.referencia, c.referencia)
                                        : CobraConTarjeta(t.app(), c.importe, c.referencia, c.referencia);
            EXPECT_EQ(resultado, QStringLiteral("FALLO")) << que;
            EXPECT_TRUE(t.dialogs().pending().isEmpty()) << que << ": " << t.dialogs().pending().join(u',').toStdString();
            t.dialogs().clearExpectations();
            EXPECT_TRUE(caja.startsWith(QString::fromUtf8(c.caja))) << que << ": " << caja.toStdString();
            if (c.terminal) {
                EXPECT_TRUE(abiertoTrasLaCaja) << que;
            }
            // The result is the operator's cancel code in all the cases, including the bad amount,
            // where the terminal dialog is never opened.
            EXPECT_EQ(t->state<EstadoTarjeta>().DatosRespuestaTarjeta.value(0),
                      QStringLiteral("003 Cancelador por usuario"))
                << que;
            if (devolucion) {
                // The sale pass of the same case runs just before and shows a message, so an empty
                // text here means that its wording does not linger into the refund.
                EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.isEmpty()) << que;
            } else {
                EXPECT_EQ(aviso, QStringLiteral("Codigo resultado 003 Cancelador por usuario")) << que;
            }
            EXPECT_TRUE(t.dayLog().contains(QString::fromUtf8(c.caja))) << que;
        }
    }
    // One fake serves all the passes, sales and refunds alike, so zero connections covers the
    // whole table of cases.
    EXPECT_EQ(pasarela.conexiones(), 0);
    EXPECT_EQ(filas("movimiento"), 0);
    EXPECT_EQ(filas("TARJETA_VENTAS"), 0);
}

// An approved refund sends the operation letter 'D' and writes one movement. The amount is stored
// as positive, 5.0 for 5,00, and it is the description DEVOLUCION PAY that marks the direction, so
// sums over movements must subtract these rows.
TEST_P(PagoTarjetaTest, ApprovedRefundWritesItsMovement)
{
    PasarelaFalsa pasarela(respuestaPasarela('A', "APROBADA", "D"));
    apuntaA(pasarela);
    esperaTerminal();
    EXPECT_EQ(DevuelveConTarjeta(t.app(), QStringLiteral("5,00"), QStringLiteral("TA1"), QStringLiteral("TA1")),
              QStringLiteral("OK"));
    EXPECT_EQ(pasarela.recibido().at(7), 'D');
    const db::Recordset mov = db().query(QStringLiteral("SELECT * FROM movimiento"));
    ASSERT_EQ(mov.recordCount(), 1);
    EXPECT_EQ(mov.text(QStringLiteral("Descripcion")), QStringLiteral("DEVOLUCION PAY"));
    EXPECT_DOUBLE_EQ(mov.number(QStringLiteral("importe")), 5.0);
}

// The gateway refunds but its answer is lost; the operator says the
// terminal made it: the card journal matches the gateway's books.
TEST_P(PagoTarjetaTest, ARefundTheOperatorConfirmsIsInTheCardJournal)
{
    using M = PasarelaFalsa::Modo;
    t->state<EstadoTarjeta>().EsperaRespuestaMs = 400;
    PasarelaFalsa pasarela;
    // The sale is answered normally. The refund is carried out in the fake's account but its
    // answer never arrives, so only the operator can say what happened.
    pasarela.pasos = {{M::Responde, respuestaPasarela('A', "APROBADA")},
                      {M::HaceYCalla, respuestaPasarela('A', "DEVUELTA", "D")}};
    apuntaA(pasarela);
    esperaTerminal();
    ASSERT_EQ(CobraConTarjeta(t.app(), QStringLiteral("60,00"), QStringLiteral("TA7 Caja"), QStringLiteral("TA7")),
              QStringLiteral("OK"));
    esperaTerminal();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());  // outcome unknown
    EXPECT_EQ(DevuelveConTarjeta(t.app(), QStringLiteral("7,60"), QStringLiteral("TA7 Caja"), QStringLiteral("TA8")),
              QStringLiteral("PENDIENTE"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.endsWith(QStringLiteral("¿La hizo el terminal?")));
        d.accept();
    });
    // The same call is repeated. It finds the pending refund, asks about it, and on a yes returns
    // OK and writes the records without a new exchange, which is why the gateway has seen two
    // requests and not three.
    EXPECT_EQ(DevuelveConTarjeta(t.app(), QStringLiteral("7,60"), QStringLiteral("TA7 Caja"), QStringLiteral("TA8")),
              QStringLiteral("OK"));
    t.dialogs().verifyAllShown();
    EXPECT_EQ(pasarela.peticiones().size(), 2u);
    // 6000 cents charged less 760 refunded.
    EXPECT_EQ(pasarela.cobrado(), 5240);

    // Descending order puts VENTA PAY in row 0 and DEVOLUCION PAY in row 1; the checks below
    // depend on these positions.
    const db::Recordset mov = db().query(QStringLiteral(
        "SELECT Descripcion, importe, numerodocumento FROM movimiento ORDER BY Descripcion DESC"));
    ASSERT_EQ(mov.recordCount(), 2);
    EXPECT_EQ(mov.row(1).at(0).toString(), QStringLiteral("DEVOLUCION PAY"));
    EXPECT_EQ(ACentimos(mov.row(1).at(1).toDouble()), 760);
    EXPECT_EQ(mov.row(1).at(2).toString(), QStringLiteral("TA8"));
    // The journal's net amount, sale less refund, is compared in cents, which avoids rounding
    // differences between stored decimals.
    const Centimos diario = ACentimos(mov.row(0).at(1).toDouble()) - ACentimos(mov.row(1).at(1).toDouble());
    EXPECT_EQ(diario, pasarela.cobrado());
    const db::Recordset filasTarjeta =
        db().query(QStringLiteral("SELECT Tipo, importe FROM TARJETA_VENTAS WHERE doc = 'TA8'"));
    ASSERT_EQ(filasTarjeta.recordCount(), 1);
    EXPECT_EQ(filasTarjeta.text(QStringLiteral("Tipo")), QStringLiteral("D"));
    EXPECT_EQ(ACentimos(filasTarjeta.number(QStringLiteral("importe"))), 760);
    EXPECT_TRUE(OperacionesPendientesMesa(t.app(), QStringLiteral("TA8")).empty());
}

// A pinpad result arrives as two texts, the answer and its request, with fields joined by '#'. It
// must be recorded from those two alone, leaving the shared request list of the till as it was.
TEST_P(PagoTarjetaTest, PinpadResultIsRecordedWithItsOwnListsOnly)
{
    const QStringList antes = t->state<EstadoTarjeta>().DatosPeticionTarjeta;
    QStringList respuesta = CortaRespuestaTarjeta(respuestaPasarela('A', "APROBADA"));
    // Ten fields, of which those used here are the address (0), the operation (2), the cents (4),
    // the document (5) and the terminal (6).
    QStringList peticion(10, QString());
    peticion[0] = QStringLiteral("10.0.0.9");
    peticion[2] = QStringLiteral("V");
    peticion[4] = QStringLiteral("2560");
    peticion[6] = QStringLiteral("QRT47");
    // The short document is widened when stored: series T1 and number 123 become T10000000000123,
    // in the receipt row and in the movement alike.
    peticion[5] = QStringLiteral("T1123");
    EXPECT_EQ(ProcesaResultadoTarjeta(t.app(), respuesta.join(u'#'), peticion.join(u'#')), QStringLiteral("OK"));
    EXPECT_EQ(t->state<EstadoTarjeta>().DatosPeticionTarjeta, antes);
    const db::Recordset rs = db().query(QStringLiteral("SELECT doc FROM TARJETA_VENTAS"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("doc")), QStringLiteral("T10000000000123"));
    const db::Recordset mov = db().query(QStringLiteral("SELECT * FROM movimiento"));
    EXPECT_EQ(mov.text(QStringLiteral("numerodocumento")), QStringLiteral("T10000000000123"));
    EXPECT_DOUBLE_EQ(mov.number(QStringLiteral("importe")), 25.60);

    // An approval of another amount is not this operation's.
    QStringList otra = peticion;
    // One cent more than the 2560 in the answer is enough for FALLO. Without this comparison, the
    // approval of some other operation could be booked here.
    otra[4] = QStringLiteral("2561");
    EXPECT_EQ(ProcesaResultadoTarjeta(t.app(), respuesta.join(u'#'), otra.join(u'#')), QStringLiteral("FALLO"));
    // A value holding the separator shifts the fields: not a whole answer.
    respuesta[13] = QStringLiteral("APRO#BADA");
    EXPECT_EQ(ProcesaResultadoTarjeta(t.app(), respuesta.join(u'#'), peticion.join(u'#')), QStringLiteral("FALLO"));
    // Neither of the two rejected results added a row.
    EXPECT_EQ(filas("TARJETA_VENTAS"), 1);
}

// EsistePagoTarjeta creates the receipt table when it is absent and leaves an existing one
// untouched, so it can run at each start. Both halves are needed: recreating the table would lose
// the receipts already recorded.
TEST_P(PagoTarjetaTest, AnOlderDatabaseGainsTheCardReceiptTableAndAStandingOneKeepsItsRows)
{
    // Dropping the table puts the database in the state of an installation that never had it.
    db().execute(QStringLiteral("DROP TABLE TARJETA_VENTAS"));
    EsistePagoTarjeta(t.app());
    const db::Recordset rs = db().query(QStringLiteral("SELECT * FROM TARJETA_VENTAS"));
    // The count together with the first and last column shows that the table was created whole and
    // in order. Names are lowered so that the comparison does not depend on the case reported by
    // the engine.
    EXPECT_EQ(rs.fieldCount(), 24);
    EXPECT_EQ(rs.columns().first().toLower(), QStringLiteral("nlinea"));
    EXPECT_EQ(rs.columns().last().toLower(), QStringLiteral("dcc2"));
    // A table that stands keeps its rows.
    db().execute(QStringLiteral("INSERT INTO TARJETA_VENTAS (doc, importe) VALUES ('TA0000000000001', 12.34)"));
    EsistePagoTarjeta(t.app());
    EXPECT_EQ(filas("TARJETA_VENTAS"), 1);
    EXPECT_EQ(ACentimos(db().query(QStringLiteral("SELECT importe FROM TARJETA_VENTAS")).number(QStringLiteral("importe"))), 1234);
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("EsistePagoTarjeta")));
}

// The verification mode of the answer is turned into the number stored in Firma. A mode that is
// not known makes GrabaPagoTarjeta return false and write no row, with an entry in the day log.
TEST_P(PagoTarjetaTest, CardRecordVerificationCodes)
{
    struct Caso {
        const char *modo;
        int firma;  // -1: refused
    };
    // Blank and "*" share code 2, and "3" maps to 3. "X" stands for a mode that is not known, and
    // -1 is only the test's mark for it, never a stored value.
    const Caso casos[] = {{"F", 1}, {"P", 0}, {" ", 2}, {"*", 2}, {"3", 3}, {"X", -1}};
    QStringList peticion(10, QString());
    // The apostrophe would end a text literal if the name were pasted into the SQL, so reading it
    // back intact shows that it is stored as data.
    peticion[7] = QStringLiteral("Bar O'Hara");
    int documento = 0;
    for (const Caso &c : casos) {
        QStringList r = CortaRespuestaTarjeta(respuestaPasarela('A', "OK"));
        r[17] = QLatin1String(c.modo);
        // A document number per case, so each query finds the row of its own case or none.
        const QString doc = QStringLiteral("TA%1").arg(RellenaCeros(QString::number(++documento)));
        EXPECT_EQ(GrabaPagoTarjeta(t.app(), doc, doc, r, peticion), c.firma >= 0) << c.modo;
        const db::Recordset rs =
            db().query(QStringLiteral("SELECT Firma, NombreComercio FROM TARJETA_VENTAS WHERE doc = ?"), {doc});
        ASSERT_EQ(rs.recordCount(), c.firma >= 0 ? 1 : 0) << c.modo;
        if (c.firma >= 0) {
            EXPECT_EQ(rs.integer(QStringLiteral("Firma")), c.firma) << c.modo;
            EXPECT_EQ(rs.text(QStringLiteral("NombreComercio")), QStringLiteral("Bar O'Hara"));
        }
    }
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Error al añadir mo tarjeta")));
    // A document without a receipt does not give an empty text but this phrase, with its leading
    // space, so callers cannot test for emptiness.
    EXPECT_EQ(DameTarjetaDocumento(t.app(), QStringLiteral("TB1")), QStringLiteral(" Tarjeta mal registrada"));
}

// An open line with operator 'C' makes HayAvisosCartaAbiertos true on the server engine. The other
// engine stops after the first check, which expects false when there are no such lines.
TEST_P(PagoTarjetaTest, WebMenuLinesHoldTheClosingOnTheServerOnly)
{
    EXPECT_FALSE(HayAvisosCartaAbiertos(t.app()));
    if (!isServer())
        return;
    db().execute(QStringLiteral("INSERT INTO mesas (nmesa, codigo, Operador) VALUES (5, '1', 'C')"));
    EXPECT_TRUE(HayAvisosCartaAbiertos(t.app()));
}

// The charge is made before the sale has a document. CobraTarjetaVenta holds it, and then either
// RegistraTarjetaVenta writes it under the new document or DevuelveTarjetaVenta gives it back.
// Either way it is used up once.
TEST_P(PagoTarjetaTest, SaleChargedBeforeItIsStoredIsRecordedWithItsDocumentOrRefunded)
{
    PasarelaFalsa pasarela(respuestaPasarela('A', "APROBADA"));
    apuntaA(pasarela);
    // Not through the terminal: nothing to charge.
    EXPECT_TRUE(CobraTarjetaVenta(t.app(), QStringLiteral("CON"), QString(), QString(), QStringLiteral("9,00"),
                                  QStringLiteral("Mesa 1")));
    EXPECT_EQ(pasarela.conexiones(), 0);

    esperaTerminal();
    // A sale paid with two methods: the terminal is used because one of them, here the second, is
    // TAR.
    EXPECT_TRUE(CobraTarjetaVenta(t.app(), QStringLiteral("XXX"), QStringLiteral("CON"), QStringLiteral("TAR"),
                                  QStringLiteral("9,00"), QStringLiteral("Mesa 1")));
    // The approval alone writes no receipt row; that waits for the document.
    EXPECT_EQ(filas("TARJETA_VENTAS"), 0);
    RegistraTarjetaVenta(t.app(), QStringLiteral("TA0000000000003"));
    const db::Recordset rs = db().query(QStringLiteral("SELECT doc FROM TARJETA_VENTAS"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("doc")), QStringLiteral("TA0000000000003"));
    // Recorded once only.
    RegistraTarjetaVenta(t.app(), QStringLiteral("TA0000000000003"));
    EXPECT_EQ(filas("TARJETA_VENTAS"), 1);

    // A sale whose document could not be stored gets its charge back.
    PasarelaFalsa devolucion(respuestaPasarela('A', "DEVUELTA", "D"));
    esperaTerminal();
    EXPECT_TRUE(CobraTarjetaVenta(t.app(), QStringLiteral("TAR"), QString(), QString(), QStringLiteral("4,00"),
                                  QStringLiteral("Mesa 2")));
    // The gateway is changed between charge and refund, so the refund request lands in the second
    // fake and can be inspected on its own.
    apuntaA(devolucion);
    esperaTerminal();
    // Takes no amount: it refunds the charge being held, 4,00, which goes out as 0000000400.
    DevuelveTarjetaVenta(t.app());
    EXPECT_EQ(devolucion.recibido().at(7), 'D');
    EXPECT_EQ(devolucion.recibido().mid(152, 10), QByteArray("0000000400"));
    // The count stays at one, the receipt of the first sale. The charge given back shows up as a
    // movement only.
    EXPECT_EQ(filas("TARJETA_VENTAS"), 1);
    const db::Recordset mov = db().query(QStringLiteral("SELECT * FROM movimiento WHERE Descripcion = 'DEVOLUCION PAY'"));
    ASSERT_EQ(mov.recordCount(), 1);
    EXPECT_DOUBLE_EQ(mov.number(QStringLiteral("importe")), 4.0);
}

// After a refusal nothing is held, so a later RegistraTarjetaVenta has nothing to record and must
// not write a receipt for an unpaid sale.
TEST_P(PagoTarjetaTest, RefusedSaleChargeStopsTheSale)
{
    PasarelaFalsa pasarela(respuestaPasarela('D', "DENEGADA"));
    apuntaA(pasarela);
    esperaTerminal();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());
    EXPECT_FALSE(CobraTarjetaVenta(t.app(), QStringLiteral("TAR"), QString(), QString(), QStringLiteral("9,00"),
                                   QStringLiteral("Mesa 1")));
    RegistraTarjetaVenta(t.app(), QStringLiteral("TA0000000000003"));
    EXPECT_EQ(filas("TARJETA_VENTAS"), 0);
    EXPECT_EQ(filas("movimiento"), 0);
}

// The TEST_P bodies above run through this instantiation. The tests below take no engine parameter
// and run once.
TPV_ENGINE_TEST_SUITE(PagoTarjetaTest);

// Two conditions together: card payments switched on, and TAR either as the method itself or as
// one of the two parts of a payment with method XXX. With the switch off the answer is false for
// all the cases.
TEST(PagoTarjeta, IntegratedCardPaymentNeedsTheSwitchAndACardMethod)
{
    test::TestApp t;
    struct Caso {
        const char *forma, *f1, *f2;
        bool integrada;
    };
    const Caso casos[] = {
        {"TAR", "", "", true}, {"XXX", "CON", "TAR", true}, {"XXX", "TAR", "CON", true},
        {"CON", "", "", false}, {"XXX", "CON", "CON", false},
    };
    for (const Caso &c : casos) {
        t->state<EstadoTarjeta>().ConPagoTarjetas = true;
        EXPECT_EQ(EsPagoTarjetaIntegrada(t.app(), QLatin1String(c.forma), QLatin1String(c.f1), QLatin1String(c.f2)),
                  c.integrada)
            << c.forma << c.f1 << c.f2;
        t->state<EstadoTarjeta>().ConPagoTarjetas = false;
        EXPECT_FALSE(EsPagoTarjetaIntegrada(t.app(), QLatin1String(c.forma), QLatin1String(c.f1), QLatin1String(c.f2)));
    }
}

// The dot separates thousands and the comma decimals, so 1.234,56 gives 123456. Zero gives "0",
// whereas a negative or unreadable amount gives an empty text; callers must tell these two apart.
TEST(PagoTarjeta, AmountInCentsFromTheTwoDecimalForms)
{
    EXPECT_EQ(ImporteCentimosTarjeta(QStringLiteral("1.234,56")), QStringLiteral("123456"));
    EXPECT_EQ(ImporteCentimosTarjeta(QStringLiteral("25,60")), QStringLiteral("2560"));
    EXPECT_EQ(ImporteCentimosTarjeta(QStringLiteral("0,00")), QStringLiteral("0"));
    EXPECT_EQ(ImporteCentimosTarjeta(QStringLiteral("-3,00")), QString());
    EXPECT_EQ(ImporteCentimosTarjeta(QStringLiteral("abc")), QString());
}

// Trailing blanks survive the masking, a number already masked comes out unchanged, so masking
// twice does no harm, and a number as short as four digits is left alone.
TEST(PagoTarjeta, CardNumberKeepsAtMostSixAndFourDigits)
{
    EXPECT_EQ(EnmascaraTarjeta(QStringLiteral("4548010000001234    ")), QStringLiteral("454801******1234    "));
    EXPECT_EQ(EnmascaraTarjeta(QStringLiteral("454801******1234")), QStringLiteral("454801******1234"));
    EXPECT_EQ(EnmascaraTarjeta(QStringLiteral("1234")), QStringLiteral("1234"));
}

// With no Spire.ini the defaults are loaded and written out. The terminal code is the exception:
// QRT47 is used in memory but TCOD is written empty, so the second load reads an empty code.
TEST(AjustesTarjeta, MissingFileIsWrittenWithTheDefaults)
{
    test::TestApp t;
    CargaAjustesTarjeta(t.app());
    const QStringList &p = t->state<EstadoTarjeta>().DatosPeticionTarjeta;
    EXPECT_EQ(p.at(0), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(p.at(1), QStringLiteral("8888"));
    EXPECT_EQ(p.at(3), QStringLiteral("58317690"));
    EXPECT_EQ(p.at(6), QStringLiteral("QRT47"));
    EXPECT_EQ(p.at(7), QStringLiteral("PAYTEF"));
    EXPECT_EQ(p.at(8), QStringLiteral("28223 MADRID"));
    QFile f(t.folder().file(QStringLiteral("Spire.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared byte for byte: section name, order of the keys and CRLF line ends are all part of
    // what is checked.
    EXPECT_EQ(f.readAll(), QByteArray("[PAYMENTS]\r\nIP=127.0.0.1\r\nPUERTO=8888\r\nCODIGO_LECTOR=58317690\r\nTCOD=\r\n"
                                      "NOMBRE_LOCAL=PAYTEF\r\nPOBLACION=28223 MADRID\r\n"));
    // The next start reads the empty terminal code.
    CargaAjustesTarjeta(t.app());
    EXPECT_EQ(t->state<EstadoTarjeta>().DatosPeticionTarjeta.at(6), QString());
}

// Section and key names are found in any case and with blanks around the equals sign. A missing
// key takes its default, which for the terminal code is empty here, not the QRT47 used when the
// whole file is absent.
TEST(AjustesTarjeta, KeysMissingFromTheFileTakeTheirDefaultsAndLongValuesAreCut)
{
    test::TestApp t;
    const QByteArray largo(300, 'n');
    t.folder().write(QStringLiteral("Spire.ini"), "[payments]\r\nip = 10.1.2.3\r\nNOMBRE_LOCAL=" + largo + "\r\n");
    // An operation left over from an earlier payment. Loading the settings must clear it, as the
    // check on entry 2 shows.
    t->state<EstadoTarjeta>().DatosPeticionTarjeta[2] = QStringLiteral("V");
    CargaAjustesTarjeta(t.app());
    const QStringList &p = t->state<EstadoTarjeta>().DatosPeticionTarjeta;
    EXPECT_EQ(p.at(0), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(p.at(1), QStringLiteral("8888"));
    EXPECT_EQ(p.at(2), QString());
    EXPECT_EQ(p.at(6), QString());
    // 300 characters in the file, 255 kept.
    EXPECT_EQ(p.at(7), QString(255, u'n'));
}

// Fixture for the hand-over by file: the amount is written as a line of text into a folder that
// the pinpad side reads. Each test gets its own till and folder.
class PinpadTest : public ::testing::Test
{
protected:
    // The file is named after the full document followed by V, so a hand-over given as TA7 would
    // also have to appear here.
    QString fichero() { return t.folder().file(QStringLiteral("Tarjetas/t_envio/TA0000000000007V.txt")); }
    // Gives a marker text when the file cannot be opened, so that "no file was written" can be
    // told apart from an empty file.
    QByteArray contenido()
    {
        QFile f(fichero());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    void SetUp() override
    {
        // The folder is not created by the hand-over: when it is missing, EnviaImportePinpad
        // returns false.
        QDir().mkpath(t.folder().file(QStringLiteral("Tarjetas/t_envio")));
        t.dialogs().setFailureHandler({});
    }
    test::TestApp t;
};

// A second hand-over for the same document adds a line and does not replace the first. A negative
// amount is written too, -3,00 as -300, but leaves a remark in the day log. Both count as handled,
// hence two entries.
TEST_F(PinpadTest, AmountFileGetsOneLineInCentsPerHandOver)
{
    EXPECT_TRUE(EnviaImportePinpad(t.app(), QStringLiteral("25,60"), QStringLiteral("TA0000000000007")));
    EXPECT_EQ(contenido(), QByteArray("2560\r\n"));
    EXPECT_TRUE(EnviaImportePinpad(t.app(), QStringLiteral("-3,00"), QStringLiteral("TA0000000000007")));
    EXPECT_EQ(contenido(), QByteArray("2560\r\n-300\r\n"));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Pasamos importe negativo a la tarjeta. Raro raro")));
    EXPECT_EQ(t->state<TarjetasTratadas>().Documentos.size(), 2);
}

// Nothing is sent for zero, yet the call succeeds and the document is noted as handled, in memory
// and in the day's log file, under its widened form. 0,004 rounds to 0 cents and is treated the
// same way.
TEST_F(PinpadTest, ZeroAmountWritesNoFileButCountsAsHandedOver)
{
    EXPECT_TRUE(EnviaImportePinpad(t.app(), QStringLiteral("0,00"), QStringLiteral("TA7")));
    EXPECT_EQ(contenido(), QByteArray("<none>"));
    EXPECT_EQ(t->state<TarjetasTratadas>().Documentos, QStringList{QStringLiteral("TA0000000000007")});
    QFile f(t.folder().file(QStringLiteral("log_tarjetas_tratadas_05032024.dat")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("TA0000000000007"));
    // Less than half a cent is no charge either: the terminal never gets 0.
    EXPECT_TRUE(EnviaImportePinpad(t.app(), QStringLiteral("0,004"), QStringLiteral("TA0000000000007")));
    EXPECT_EQ(contenido(), QByteArray("<none>"));
}

// Success does not imply that an amount was sent: with card payments off the call returns true and
// does nothing. With the folder gone it returns false. In neither case is the document noted as
// handled.
TEST_F(PinpadTest, CardPaymentsOffDoNothingAndAMissingFolderFails)
{
    t->state<EstadoTarjeta>().ConPagoTarjetas = false;
    EXPECT_TRUE(EnviaImportePinpad(t.app(), QStringLiteral("25,60"), QStringLiteral("TA0000000000007")));
    EXPECT_EQ(contenido(), QByteArray("<none>"));
    t->state<EstadoTarjeta>().ConPagoTarjetas = true;
    // Removes the parent folder with all its content, so there is no place left to write the
    // amount file.
    QDir(t.folder().file(QStringLiteral("Tarjetas"))).removeRecursively();
    EXPECT_FALSE(EnviaImportePinpad(t.app(), QStringLiteral("25,60"), QStringLiteral("TA0000000000007")));
    EXPECT_TRUE(t->state<TarjetasTratadas>().Documentos.isEmpty());
}

} // namespace
} // namespace tpv
