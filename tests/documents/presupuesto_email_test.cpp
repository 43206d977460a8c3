// A budget e-mailed from the budget screen through the installation's mail
// server (a real SMTP server on the loopback): the addresses asked, the
// budget's PDF mailed to those addresses only, and a budget mail that could
// not go yet told and, when the user says so, dropped before the next one.
#include "backoffice/presupuestos.h"
#include "core/ajustes_maquina.h"
#include "core/base_principal.h"
#include "core/mensajes.h"
#include "core/venta_abierta.h"
#include "documents/presupuestos_opciones.h"
#include "platform/statement_registry.h"
#include "printing/impresora_pdf.h"
#include "services/cola_correo.h"
#include "state/catalogo_cobros.h"
#include "support/servidores_locales.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "support/linea_presupuesto.h"
#include "support/texto_pdf.h"
#include "printing/carga_formatos.h"
#include "state/ajustes_impresoras.h"
#include "customers/frm_nuevo_cliente.h"
#include "customers/frm_clientes2.h"
#include "backoffice/acciones_presupuestos.h"
#include "core/servicios.h"
#include "state/estado_dispositivos_inicio.h"
#include "state/estado_cliente_venta.h"
#include "state/email_documento.h"
#include "core/pdf_email.h"
#include "ui/touch_button.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <optional>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

// Each test drives EnviaPresupuestoEmail, or the budget screen's actions, against the mail server
// held in s, with the app in t. Dialogs are scripted: the helpers queue the expected answers
// first, the call under test then consumes them, and verifyAllShown() confirms that none was left
// over. Expectations for the same dialog are met in the order they were queued, so the helper
// calls must follow the order in which the user is asked.
class PresupuestoEmailTest : public test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        t.emplace();
        t->connectMain(connectionString());
        InstalaImpresoraPdf(t->app());
        // The list gets a default group first and then the 10 % one, the rate that the line built
        // in presupuesto() carries.
        GrupoIva diez;
        diez.CodigoIva = 10;
        t->app().state<CatalogoCobros>().ListaTiposIva = {GrupoIva{}, diez};
        // The server is a member, so it is already running here. A fatal failure in SetUp keeps
        // the test body from running, so a server that did not start is reported once, with its
        // own error text.
        ASSERT_TRUE(s.error().isEmpty()) << s.error().toStdString();
        servidor(s.puerto());
        parametro(QStringLiteral("MAIL_USER"), QStringLiteral("caja"));
        parametro(QStringLiteral("MAIL_TIPO_AUTO"), QStringLiteral("3"));
        GuardaAjuste(t->app(), "Correo", QStringLiteral("Clave"), QStringLiteral("s3cr3t"));
        GuardaAjuste(t->app(), "Correo", QStringLiteral("FicheroCa"), s.certificado());
        GuardaAjuste(t->app(), "Correo", QStringLiteral("Segundos"), QStringLiteral("4"));
        GuardaAjuste(t->app(), "Correo", QStringLiteral("Remitente"), QStringLiteral("caja@bar.es"));
    }

    void servidor(quint16 puerto) { parametro(QStringLiteral("MAIL_SERVI"), QStringLiteral("127.0.0.1:") + QString::number(puerto)); }

    // Works for a new code and for one already set, and leaves a single row either way. The code
    // doubles as the description. The value may be empty, which is how a test takes the mail
    // server away.
    void parametro(const QString &codigo, const QString &valor)
    {
        auto &c = SesionPrincipal(t->app());
        c.execute(TPV_SQL("DELETE FROM parametros WHERE codigo = ?"), {codigo});
        c.execute(TPV_SQL("INSERT INTO parametros (codigo, descripcion, valor) VALUES (?, ?, ?)"), {codigo, codigo, valor});
    }

    // Stores a budget with one line, 10 x 1,80 = 18,00 at 10 % VAT, and returns the number it was
    // stored under. Without an argument the customer code is "0"; a test that needs a customer
    // with an address passes that customer's code.
    qint64 presupuesto(const QString &cliente = QStringLiteral("0"))
    {
        Presupuesto p;
        p.NombreCliente = QStringLiteral("Eva");
        p.DniCliente = cliente;
        p.Fecha = QDate(2024, 3, 7);
        LineaPresupuesto l = test::LineaPresupuestoDe(QStringLiteral("0101"), QStringLiteral("Caña"), 10, 180, 10);
        l.linea = 1;
        p.lineas = {l};
        // The totals come from the lines, so this has to run after p.lineas is filled and before
        // the budget is stored.
        AplicaTotalesPresupuesto(p);
        // An EXPECT and not an ASSERT, because GoogleTest's fatal assertions cannot be used in a
        // function that returns a value. A failed store is recorded and the number is still
        // returned.
        EXPECT_EQ(GrabaPresupuesto(t->app(), p), GrabacionPresupuesto::Grabado);
        return p.npre;
    }

    // Answers a question of the message dialog, checking its text.
    void respuesta(const QString &texto, bool si)
    {
        // The text is captured by value because the dialog opens later, after this helper has
        // returned. The whole text must match; Command1 answers yes and Command2 no.
        t->dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto, si](QDialog &d) {
            EXPECT_EQ(t->app().state<EstadoDialogos>().TextoMensaje, texto);
            ScriptedDialogs::clickButton(si ? QStringLiteral("Command1") : QStringLiteral("Command2"))(d);
        });
    }
    void aviso(const QString &comienzo)
    {
        // Compares only the beginning, so a message whose tail varies, such as the reason after
        // "El email queda pendiente de envío: ", can still be checked. The text is streamed on
        // failure to show what was really said.
        t->dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this, comienzo](QDialog &d) {
            EXPECT_TRUE(t->app().state<EstadoDialogos>().TextoMensaje.startsWith(comienzo))
                << t->app().state<EstadoDialogos>().TextoMensaje.toStdString();
            d.accept();
        });
    }
    void direccion(const QString &texto)
    {
        t->dialogs().expect(QStringLiteral("FrmNuevoCliente"), [this, texto](QDialog &d) {
            EXPECT_EQ(t->app().state<EstadoDialogos>().TextoMensaje, QStringLiteral("Direccion email"));
            // The cast is unchecked and relies on the dialog name given to expect().
            static_cast<FrmNuevoCliente &>(d).txtTexto->setText(texto);
            d.accept();
        });
        respuesta(QStringLiteral("¿Es correcto ") + texto + QStringLiteral(" ?"), true);
        respuesta(QStringLiteral("¿Enviar email a mas direcciónes?"), false);
    }
    QStringList pendientes()
    {
        QStringList out;
        for (const EntradaColaCorreo &e : CorreosEnCola(t->app()))
            out << e.mensaje.asunto + u'|' + e.mensaje.destinatarios.join(u',');
        return out;
    }

    // Declared before the app so that it is destroyed after it: the server outlives whatever
    // connection the app may still hold.
    test::ServidorSmtp s;
    // Optional because the app can only be built in SetUp, once the base class has prepared the
    // database.
    std::optional<test::TestApp> t;
};


// The address proposed is that of the budget's own customer, whatever
// customer the open sale has.
TEST_P(PresupuestoEmailTest, TheBudgetsOwnCustomerIsProposedNotTheOpenSales)
{
    auto &c = SesionPrincipal(t->app());
    c.execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Email) VALUES ('PE1', 'Eva', 'eva@bar.es')"));
    c.execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Email) VALUES ('PV1', 'Luis', 'luis@bar.es')"));
    const qint64 n = presupuesto(QStringLiteral("PE1"));
    t->app().state<EstadoVenta>().PonCliente(QStringLiteral("PV1"), QStringLiteral("0"), 0);

    QString propuesta;
    t->dialogs().expect(QStringLiteral("FrmNuevoCliente"), [&propuesta](QDialog &d) {
        // Reads the proposal before the dialog is rejected. Rejecting skips the confirmation
        // question, but the offer of more addresses still follows, and with no address gathered
        // the send ends in the notice and returns false.
        propuesta = static_cast<FrmNuevoCliente &>(d).Inicial;
        d.reject();
    });
    respuesta(QStringLiteral("¿Enviar email a mas direcciónes?"), false);
    aviso(QStringLiteral("Direcciones de email no validas"));
    EXPECT_FALSE(EnviaPresupuestoEmail(t->app(), n, nullptr));
    t->dialogs().verifyAllShown();
    EXPECT_EQ(propuesta, QStringLiteral("eva@bar.es"));
    EXPECT_EQ(t->app().state<EstadoVenta>().ClienteActual, QStringLiteral("PV1"));
}

TEST_P(PresupuestoEmailTest, TheBudgetGoesToTheTypedAddressAndAWaitingOneIsToldFirst)
{
    const qint64 n = presupuesto();
    direccion(QStringLiteral("ana@bar.es"));
    aviso(QStringLiteral("Documento enviado"));
    ASSERT_TRUE(EnviaPresupuestoEmail(t->app(), n, nullptr));
    t->dialogs().verifyAllShown();
    const QList<QJsonObject> correos = s.correos();
    ASSERT_EQ(correos.size(), 1);
    EXPECT_EQ(correos[0].value(QStringLiteral("to")).toVariant().toStringList(), QStringList{QStringLiteral("ana@bar.es")});
    const QString datos = correos[0].value(QStringLiteral("data")).toString();
    // The server keeps the raw message, so the subject and the attachment's file name are looked
    // for as plain text in it.
    EXPECT_TRUE(datos.contains(QStringLiteral("Subject: Presupuesto ") + QString::number(n)));
    EXPECT_TRUE(datos.contains(QStringLiteral("Presupuesto ") + QString::number(n) + QStringLiteral(".pdf")));
    EXPECT_TRUE(pendientes().isEmpty());

    // The server gone: the mail waits in the queue, and the user is told so.
    servidor(test::puertoLibreLocal());
    direccion(QStringLiteral("luis@bar.es"));
    aviso(QStringLiteral("El email queda pendiente de envío: "));
    // True although nothing was delivered: a mail left in the queue counts as taken, and only the
    // notice tells it from one that was sent.
    ASSERT_TRUE(EnviaPresupuestoEmail(t->app(), n, nullptr));
    t->dialogs().verifyAllShown();
    const QString esperando = QStringLiteral("Presupuesto ") + QString::number(n) + QStringLiteral("|luis@bar.es");
    EXPECT_EQ(pendientes(), QStringList{esperando});

    // The next press tells it; not cancelled, nothing more happens.
    aviso(QStringLiteral("Aun esta procesandose el envio un emails de \rluis@bar.es\rEspere por favor"));
    respuesta(QStringLiteral("¿Desea cancelar el envio de emails?"), false);
    // No address dialog is queued for this call: the question about the waiting mail comes before
    // any address is asked, and answering no ends the send there.
    EXPECT_FALSE(EnviaPresupuestoEmail(t->app(), n, nullptr));
    t->dialogs().verifyAllShown();
    EXPECT_EQ(pendientes(), QStringList{esperando});

    // Cancelled: the waiting one is dropped, the new one goes.
    servidor(s.puerto());
    aviso(QStringLiteral("Aun esta procesandose el envio un emails de "));
    // The server is reachable again at this point, so the waiting mail could have gone out;
    // answering yes must discard it instead.
    respuesta(QStringLiteral("¿Desea cancelar el envio de emails?"), true);
    direccion(QStringLiteral("eva@bar.es"));
    aviso(QStringLiteral("Documento enviado"));
    ASSERT_TRUE(EnviaPresupuestoEmail(t->app(), n, nullptr));
    t->dialogs().verifyAllShown();
    EXPECT_TRUE(pendientes().isEmpty());
    // Two mails in the whole test, to ana and to eva. A third would mean that luis's dropped mail
    // had been sent after all.
    ASSERT_EQ(s.correos().size(), 2);
    EXPECT_EQ(s.correos()[1].value(QStringLiteral("to")).toVariant().toStringList(), QStringList{QStringLiteral("eva@bar.es")});
}

// Another screen's PDF mail still waiting to be picked up (the hand-over
// EmailCliente) is told before a budget goes: kept, nothing more happens;
// cancelled, it is forgotten with its PDFs and the budget goes.
TEST_P(PresupuestoEmailTest, AnotherScreensPdfMailStillWaitingIsToldFirst)
{
    const qint64 n = presupuesto();
    // A reference to the live state and not a copy, so the later checks on it see what the send
    // did.
    auto &espera = t->app().state<EmailDocumento>().EmailCliente;
    espera = QStringLiteral("fac@bar.es");
    QDir().mkpath(CarpetaPdfEmail(t->app()));
    const QString pdf = QDir(CarpetaPdfEmail(t->app())).filePath(QStringLiteral("Factura.pdf"));
    {
        // The inner block closes the file before the send runs: the content is flushed, and no
        // open handle stands in the way of deleting it. Four bytes are enough, since only the
        // file's existence is checked.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF");
    }

    aviso(QStringLiteral("Aun esta procesandose el envio un emails de \rfac@bar.es\rEspere por favor"));
    respuesta(QStringLiteral("¿Desea cancelar el envio de emails?"), false);
    EXPECT_FALSE(EnviaPresupuestoEmail(t->app(), n, nullptr));
    t->dialogs().verifyAllShown();
    EXPECT_EQ(espera, QStringLiteral("fac@bar.es"));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(s.correos().isEmpty());

    aviso(QStringLiteral("Aun esta procesandose el envio un emails de \rfac@bar.es\r"));
    respuesta(QStringLiteral("¿Desea cancelar el envio de emails?"), true);
    direccion(QStringLiteral("ana@bar.es"));
    aviso(QStringLiteral("Documento enviado"));
    ASSERT_TRUE(EnviaPresupuestoEmail(t->app(), n, nullptr));
    t->dialogs().verifyAllShown();
    EXPECT_TRUE(espera.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
    ASSERT_EQ(s.correos().size(), 1);
    EXPECT_EQ(s.correos()[0].value(QStringLiteral("to")).toVariant().toStringList(), QStringList{QStringLiteral("ana@bar.es")});
}

// An address that could carry a second recipient or an SMTP command is
// refused where it is typed, and nothing reaches the server; an address
// the server refuses for good leaves the queue and is told.
TEST_P(PresupuestoEmailTest, AnAddressThatCouldCarryAnotherIsRefusedAtEntryAndARefusedOneIsTold)
{
    const qint64 n = presupuesto();
    // Three ways of slipping in a second recipient: a line break followed by an SMTP command, a
    // comma and a space.
    for (const QString &tecleada : {QStringLiteral("ana@bar.es\r\nRCPT TO:<otro@c.es>"),
                                    QStringLiteral("ana@bar.es,otro@c.es"), QStringLiteral("ana@bar.es otro@c.es")}) {
        SCOPED_TRACE(tecleada.toStdString());
        t->dialogs().expect(QStringLiteral("FrmNuevoCliente"), [tecleada](QDialog &d) {
            static_cast<FrmNuevoCliente &>(d).txtTexto->setText(tecleada);
            d.accept();
        });
        // Answered without checking its text, unlike the questions queued through respuesta().
        t->dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command1")));
        respuesta(QStringLiteral("¿Enviar email a mas direcciónes?"), false);
        aviso(QStringLiteral("Direcciones de email no validas"));
        EXPECT_FALSE(EnviaPresupuestoEmail(t->app(), n, nullptr));
        // Checked in every round, so an expectation left over from one address cannot be used up
        // by the next.
        t->dialogs().verifyAllShown();
    }
    EXPECT_TRUE(s.correos().isEmpty());
    EXPECT_TRUE(pendientes().isEmpty());

    direccion(QStringLiteral("rechazo@bar.es"));
    t->dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_TRUE(t->app().state<EstadoDialogos>().TextoMensaje.startsWith(
            QStringLiteral("El servidor de correo rechaza el email Presupuesto ")))
            << t->app().state<EstadoDialogos>().TextoMensaje.toStdString();
        ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
    });
    // A refusal by the server returns false and empties the queue, whereas an unreachable server
    // returns true and leaves the mail waiting.
    EXPECT_FALSE(EnviaPresupuestoEmail(t->app(), n, nullptr));
    t->dialogs().verifyAllShown();
    EXPECT_TRUE(pendientes().isEmpty());
    EXPECT_TRUE(s.correos().isEmpty());
}

// The PDF mailed is the budget's: headed "Presupuesto" and its number,
// its customer, lines and totals, never a ticket of a deleted table; the
// same in the demo's second layout (FACTURASNUMERO_EMAIL=2).
TEST_P(PresupuestoEmailTest, TheMailedBudgetIsHeadedAsABudgetWithItsLinesAndTotalsInEitherLayout)
{
    loadDemoData();
    for (const short formato : {short(1), short(2)}) {
        SCOPED_TRACE(formato);
        t->app().state<AjustesImpresoras>().NumeroFormatoEmail = formato;
        // The layout is loaded again in each round, after its number is set; otherwise the second
        // round would still print with the first one's.
        CargaFormatoFacturaEmail(t->app());
        direccion(QStringLiteral("ana@bar.es"));
        aviso(QStringLiteral("Documento enviado"));
        // Budget 1 comes from the demo data, not from presupuesto().
        ASSERT_TRUE(EnviaPresupuestoEmail(t->app(), 1, nullptr));
        t->dialogs().verifyAllShown();
        ASSERT_FALSE(s.correos().isEmpty());
        // The server accumulates mails over the rounds, so the second round's is the last of two.
        const QString texto = test::TextoPdfAdjunto(s.correos().last().value(QStringLiteral("data")).toString(),
                                              QStringLiteral("Presupuesto 1.pdf"));
        ASSERT_FALSE(texto.isEmpty());
        EXPECT_TRUE(texto.contains(QStringLiteral("Presupuesto"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Eventos Norte S.L."))) << texto.toStdString();
        // Cut after the first digit of the year, so it matches both a two-digit and a four-digit
        // year.
        EXPECT_TRUE(texto.contains(QStringLiteral("15/01/2"))) << texto.toStdString();  // the day it is for
        // The two line amounts add up to the total: 18,00 + 11,25 = 29,25.
        for (const char *debe : {"Caña", ".Dto. 10% Tinto de", "18,00", "11,25", "29,25"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(debe))) << debe << "\n" << texto.toStdString();
        for (const char *no : {"Mesa Borrada", "Ticket"})
            EXPECT_FALSE(texto.contains(QString::fromUtf8(no))) << no << "\n" << texto.toStdString();
    }
}

// The budget screen's "Email" key shows wherever the till can mail: here
// by its own server alone (no outbox, no outside PDF printer), and not
// without any way.
TEST_P(PresupuestoEmailTest, TheEmailKeyShowsOnceTheMailServerIsSetUp)
{
    // The actions have to be registered before Servicio<AccionesPresupuestos> is asked for below.
    RegistraAccionesPresupuestos(t->app());
    t->app().state<DispositivosInicio>().EnvioEmailCarpeta = false;
    t->app().state<AjustesImpresoras>().ImpresoraFacturaPdf.clear();
    auto &acciones = Servicio<AccionesPresupuestos>(t->app());
    EXPECT_TRUE(acciones.EnviaEmailDisponible(t->app()));
    // With the server's address emptied none of the ways is left, so the key goes; switching on
    // the outbox alone then brings it back.
    parametro(QStringLiteral("MAIL_SERVI"), QString());
    EXPECT_FALSE(acciones.EnviaEmailDisponible(t->app()));
    t->app().state<DispositivosInicio>().EnvioEmailCarpeta = true;
    EXPECT_TRUE(acciones.EnviaEmailDisponible(t->app()));
}

// The budget editor's customer picker gives the budget its customer and
// leaves the open sale's customer alone, a new customer entered there too.
TEST_P(PresupuestoEmailTest, TheBudgetsCustomerPickerLeavesTheOpenSalesCustomerAlone)
{
    RegistraAccionesPresupuestos(t->app());
    auto &c = SesionPrincipal(t->app());
    c.execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Telefono, Descuento) VALUES ('PE1', 'Eva', '600', 5)"));
    c.execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre) VALUES ('PV1', 'Luis')"));
    auto &venta = t->app().state<EstadoVenta>();
    venta.PonCliente(QStringLiteral("PV1"), QStringLiteral("0"), 0);
    t->app().state<EstadoClienteVenta>().NombreClienteVenta = QStringLiteral("Luis");
    t->dialogs().expect(QStringLiteral("FrmClientes2"), [&venta](QDialog &d) {
        auto &selector = static_cast<FrmClientes2 &>(d);
        selector.Buscar(QStringLiteral("Eva"));
        // A fatal assertion inside the lambda leaves only the lambda, not the test.
        ASSERT_EQ(selector.Clientes().size(), 1);
        selector.CmdAceptar->click();
        // Not even for a moment the sale's.
        EXPECT_EQ(venta.ClienteActual, QStringLiteral("PV1"));
    });
    const auto elegido = Servicio<AccionesPresupuestos>(t->app()).EligeCliente(t->app(), nullptr);
    t->dialogs().verifyAllShown();
    // Stops the test here if nothing was chosen, since the lines below dereference the optional.
    ASSERT_TRUE(elegido);
    EXPECT_EQ(elegido->codigo, QStringLiteral("PE1"));
    EXPECT_EQ(elegido->nombre, QStringLiteral("Eva"));
    EXPECT_EQ(elegido->telefono, QStringLiteral("600"));
    EXPECT_EQ(venta.ClienteActual, QStringLiteral("PV1"));
    EXPECT_EQ(t->app().state<EstadoClienteVenta>().NombreClienteVenta, QStringLiteral("Luis"));

    // Left without a choice: nothing for the budget, the sale as it was.
    t->dialogs().expect(QStringLiteral("FrmClientes2"), [](QDialog &d) { static_cast<FrmClientes2 &>(d).cmdSalir->click(); });
    // Leaving through the exit button gives an empty optional, which the caller must tell apart
    // from a chosen customer.
    EXPECT_FALSE(Servicio<AccionesPresupuestos>(t->app()).EligeCliente(t->app(), nullptr));
    t->dialogs().verifyAllShown();
    EXPECT_EQ(venta.ClienteActual, QStringLiteral("PV1"));
}

// TEST_P bodies need an instantiated suite to run, so this line has to stay with the fixture.
TPV_ENGINE_TEST_SUITE(PresupuestoEmailTest);

} // namespace
} // namespace tpv
