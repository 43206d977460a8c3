// The X and the Z mailed by the till itself: with the installation's mail
// server set (a real SMTP server on the loopback, STARTTLS and login), each
// report reaches the server as one message carrying its text file, the
// operator is told once the server took it, and EMAIL_Z off keeps the Z
// at home. The closing screens show how many mails wait.
#include "closing/frm_x.h"
#include "closing/frm_zeta.h"
#include "closing/frm_zeta_ciega.h"
#include "core/estado_sesion.h"
#include "closing/informes_zeta.h"
#include "core/ajustes_maquina.h"
#include "core/mensajes.h"
#include "services/cola_correo.h"
#include "printing/impresoras_sistema.h"
#include "state/ajustes_impresoras.h"
#include "state/destino_email.h"
#include "state/parametros_cierre.h"
#include "state/textos_pantallas_email.h"
#include "support/servidores_locales.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include "cierres_fixture.h"

#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

// Fixture that puts a local mail server behind the till. Tests script the dialogs they expect,
// drive a closing screen or the mail call itself, then read from the server what was delivered.
// Dialogs have to be scripted before the action that opens them, because they come up while that
// action is still running.
class CorreoCierres : public test::CierresTest
{
protected:
    void SetUp() override
    {
        CierresTest::SetUp();
        // A fatal failure in SetUp keeps googletest from running the test body, so a server that
        // could not start shows up as its own error and not as missing mail.
        ASSERT_TRUE(smtp.error().isEmpty()) << smtp.error().toStdString();
        ticketEnFichero();
        // Makes the cash count a single amount, which is what lets teclado() answer it through
        // FrmCambiaCantidad.
        dineroEnUnImporte();
        // The port is known only once the server is running, so the address is put together here.
        // Server and user go to the parametros table, while the remaining mail settings are
        // machine settings under "Correo".
        parametro("MAIL_SERVI", QStringLiteral("127.0.0.1:") + QString::number(smtp.puerto()));
        parametro("MAIL_USER", QStringLiteral("caja"));
        GuardaAjuste(t.app(), "Correo", QStringLiteral("Clave"), QStringLiteral("s3cr3t"));
        GuardaAjuste(t.app(), "Correo", QStringLiteral("Remitente"), QStringLiteral("caja@bar.es"));
        // STARTTLS needs a certificate the client accepts, so the test server's own one is given
        // as the authority.
        GuardaAjuste(t.app(), "Correo", QStringLiteral("FicheroCa"), smtp.certificado());
        GuardaAjuste(t.app(), "Correo", QStringLiteral("Segundos"), QStringLiteral("5"));
        t->state<DestinoEmail>().EmailDestinatario = QStringLiteral("gerencia@bar.es");
    }

    // Sets one row of parametros. Deleting first makes it work whether or not the demo data
    // already has the code, and leaves a single row for it.
    void parametro(const char *codigo, const QString &valor)
    {
        exec("DELETE FROM parametros WHERE codigo = ?", {QString::fromLatin1(codigo)});
        exec("INSERT INTO parametros (codigo, descripcion, valor) VALUES (?, ?, ?)",
             {QString::fromLatin1(codigo), QString::fromLatin1(codigo), valor});
    }

    // Scripts the next keypad to enter the amount and accept. The amount is captured by value
    // because the handler runs later, when the dialog opens.
    void teclado(const QString &importe)
    {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [importe](QDialog &d) {
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(importe);
            d.accept();
        });
    }

    // Scripts the answer to one message box of the given screen name. `texto` may be null;
    // otherwise it is written when the dialog opens, so the string must still exist by then.
    void aviso(const char *pantalla, QString *texto)
    {
        t.dialogs().expect(QString::fromLatin1(pantalla), [this, texto](QDialog &d) {
            // The message is read while its dialog is open, as the text sits in shared state that
            // another message can replace.
            if (texto)
                *texto = t->state<EstadoDialogos>().TextoMensaje;
            if (d.objectName() == u"FrmMensaje")
                ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
            else
                d.accept();
        });
    }

    // The one message the server took last: its envelope and its text.
    QString ultimo() const
    {
        const auto correos = smtp.correos();
        // With no mail taken this gives an empty string, so a contains() check fails cleanly where
        // last() on an empty list would be invalid.
        return correos.isEmpty() ? QString() : correos.last().value(QStringLiteral("data")).toString();
    }

    // googletest builds a new fixture object for each test, so the list of mails starts empty and
    // sizes can be compared with absolute numbers.
    test::ServidorSmtp smtp;
};

TEST_P(CorreoCierres, TheXAndTheZReachTheServerWithTheirReportAttached)
{
    periodo();
    // periodo() leaves one parked ticket; removing it means the closing finds no sale still
    // parked.
    exec("DELETE FROM Aparcados");
    {
        FrmX x(t.app());
        x.show();
        // The keypad answer is queued before the click that opens it. The 70 entered here is the
        // count behind the "Descuadre" looked for in the mail below.
        teclado(QStringLiteral("70"));
        x.MSHCuadre_Click();
        QString dicho;
        aviso("FrmMensajeTiempo", &dicho);
        x.Command1->click();
        // Fails if a scripted dialog did not appear, which would otherwise leave `dicho` empty
        // without saying why.
        t.dialogs().verifyAllShown();
        // The trailing blank belongs to the report's name; it comes back before ".txt" in the
        // attachment's file name.
        EXPECT_EQ(dicho, QStringLiteral("Enviado por email: Saldo parcial Completo "));
    }
    ASSERT_EQ(smtp.correos().size(), 1);
    EXPECT_EQ(smtp.correos().first().value(QStringLiteral("to")).toVariant().toStringList(),
              QStringList{QStringLiteral("gerencia@bar.es")});
    EXPECT_TRUE(ultimo().contains(QStringLiteral("Subject: Saldo parcial Completo")));
    EXPECT_TRUE(ultimo().contains(QStringLiteral("filename=\"Saldo parcial Completo .txt\""))) << ultimo().toStdString();
    EXPECT_TRUE(ultimo().contains(QStringLiteral("Descuadre")));

    {
        FrmZeta z(t.app());
        z.show();
        QString dicho;
        // The Z asks for four answers in a row: a message, the listing, the timed notice of the
        // mail and a closing message. Just the notice's text is kept.
        aviso("FrmMensaje", nullptr);
        t.dialogs().expect(QStringLiteral("FrmVisualizarListado"), ScriptedDialogs::accept());
        aviso("FrmMensajeTiempo", &dicho);
        aviso("FrmMensaje", nullptr);
        z.Command1->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(dicho, QStringLiteral("Enviado por email: Cierre_Caja_Completo"));
        // isHidden() looks at the label's own state. isVisible() would also be false if the window
        // had closed, and so would prove nothing about waiting mail.
        EXPECT_TRUE(z.LblCorreosPendientes->isHidden());
    }
    ASSERT_EQ(smtp.correos().size(), 2);
    EXPECT_TRUE(ultimo().contains(QStringLiteral("filename=\"Cierre_Caja_Completo.txt\""))) << ultimo().toStdString();
    EXPECT_TRUE(ultimo().contains(QStringLiteral("Cierre Caja Numero")));
    // The mail screen is left with the report's subject.
    EXPECT_TRUE(t->state<TextosFrmEmail>().AsuntoEmail.startsWith(QStringLiteral("Cierre de caja completo ")))
        << t->state<TextosFrmEmail>().AsuntoEmail.toStdString();

    // EMAIL_Z off: the Z's report stays at home.
    t->state<ParametrosCierre>().EmailZ = false;
    // Calls the report step directly with minimal figures, without a screen. It still returns true
    // with the mail switched off, and the server stays at the two mails of before.
    FigurasZeta figuras;
    figuras.Informe = QStringList{QStringLiteral("Cierre Caja Numero 2")};
    EXPECT_TRUE(GeneraCierreCajaCompleto(t.app(), figuras));
    EXPECT_EQ(smtp.correos().size(), 2);
}

// Every till closed in turn: each till's report reaches the server on its
// own, the first one headed by the summary of all tills, as the listing
// shows it.
TEST_P(CorreoCierres, TheFirstTillsMailOfAnAllTillsClosingCarriesTheSummary)
{
    periodo();
    exec("DELETE FROM Aparcados");
    FrmZeta z(t.app());
    z.show();
    // Entries 0 and 1 are the two tills of the fixture, so 2 is the choice of all tills; the title
    // checked next confirms it.
    z.Cajas->setCurrentIndex(2);
    ASSERT_EQ(z.LblNZeta->text(), QStringLiteral("Cierre de todas las cajas"));
    aviso("FrmMensaje", nullptr);
    QString dichos[2];
    // The loop variable has to be a reference: aviso() keeps its address, and a copy would be gone
    // when the dialogs open. With the first message this scripts 1 + 2 x 3 = 7 dialogs.
    for (QString &dicho : dichos) {
        t.dialogs().expect(QStringLiteral("FrmVisualizarListado"), ScriptedDialogs::accept());
        aviso("FrmMensajeTiempo", &dicho);
        aviso("FrmMensaje", nullptr);
    }
    z.Command1->click();
    t.dialogs().verifyAllShown();
    for (const QString &dicho : dichos)
        EXPECT_EQ(dicho, QStringLiteral("Enviado por email: Cierre_Caja_Completo"));
    const auto correos = smtp.correos();
    ASSERT_EQ(correos.size(), 2);
    const QString primero = correos[0].value(QStringLiteral("data")).toString();
    const QString segundo = correos[1].value(QStringLiteral("data")).toString();
    const qsizetype resumen = primero.indexOf(QStringLiteral("Agupacion de todas las cajas"));
    const qsizetype informe = primero.indexOf(QStringLiteral("Cierre de caja completo "));
    // indexOf() gives -1 for a missing text, and any position found is greater than -1. Without
    // this check the order test below would pass with no summary at all.
    ASSERT_GE(resumen, 0) << primero.toStdString();
    EXPECT_GT(informe, resumen) << primero.toStdString();
    EXPECT_TRUE(primero.contains(QStringLiteral("Acumulado de todas las Cajas"))) << primero.toStdString();
    EXPECT_GT(primero.indexOf(QStringLiteral("Cierre Caja Numero")), informe);
    EXPECT_FALSE(segundo.contains(QStringLiteral("Agupacion de todas las cajas"))) << segundo.toStdString();
    EXPECT_TRUE(segundo.contains(QStringLiteral("Cierre Caja Numero"))) << segundo.toStdString();
}

// The blind Z closing by itself mails its summary and report once: on a
// ticket printer when EMAIL_Z is on, on a page printer when EMAIL_MOV is.
TEST_P(CorreoCierres, TheBlindZMailsItsReportWhenItsPrintersSwitchIsOn)
{
    // Sets the clock to the evening of the day on which the fixture's documents are dated.
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(22, 15, 30)));
    auto &cierre = t->state<ParametrosCierre>();
    // Makes the screen close by itself, so the loop below shows it and presses nothing.
    cierre.ZetaCiegaAutomatica = true;
    periodo();
    exec("DELETE FROM Aparcados");
    // The two switches are opposite in each row, so looking at the wrong one gives the wrong
    // result. COM1 follows emailZ and Oficina follows emailMov.
    const struct {
        const char *puerto;
        bool emailZ, emailMov, enviado;
    } casos[] = {
        {"COM1", false, true, false},
        {"COM1", true, false, true},
        {"Oficina", true, false, false},
        {"Oficina", false, true, true},
    };
    // The page printer draws into a file.
    const QString pdf = t.folder().file(QStringLiteral("z.pdf"));
    // Replaces the start of a system print job, so no real printer is needed. The lambda refers to
    // `pdf`, which therefore has to outlive the printing done in the loop.
    t->state<ImpresorasSistema>().Comienza = [&](platform::PageOutput &salida, const QString &) {
        return salida.beginPdf(pdf, QStringLiteral("Z"));
    };
    // The server keeps the mails of earlier passes, so the expected number is a running total: 0,
    // 1, 1, 2.
    int enviados = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.puerto) + (c.emailZ ? " EMAIL_Z" : "") + (c.emailMov ? " EMAIL_MOV" : ""));
        // Gives each pass a new sale to close, as the previous pass closed what there was. `c` is
        // a reference into the array, so the subtraction yields its index and the numbers run from
        // 21 to 24, clear of the 1 to 7 of periodo().
        documento(QString::number(21 + int(&c - casos)), "1", "1", "1", "CON", 5);
        // The session is rebuilt as opened at 8:00 on till 1, so the state left by the previous
        // closing does not carry over.
        exec("DELETE FROM EstadoSesion");
        GrabaEstadoSesion(t.app(), true, FechaCierreSinCierre(), QDateTime(QDate(2024, 3, 5), QTime(8, 0)),
                          QStringLiteral("1"), QStringLiteral("0000"));
        t->state<AjustesImpresoras>().PuertoTicket = QString::fromLatin1(c.puerto);
        cierre.EmailZ = c.emailZ;
        cierre.EmailMov = c.emailMov;
        QString dicho;
        // Scripted only for rows that send, since verifyAllShown() would fail on a notice that
        // never comes.
        if (c.enviado)
            aviso("FrmMensajeTiempo", &dicho);
        FrmZetaCiega z(t.app());
        z.show();
        // Runs the event loop until the screen has hidden itself, for 5 seconds at most.
        ASSERT_TRUE(QTest::qWaitFor([&z] { return !z.isVisible(); }, 5000));
        t.dialogs().verifyAllShown();
        enviados += c.enviado ? 1 : 0;
        EXPECT_EQ(smtp.correos().size(), enviados);
        // Unattended, the port and the page printer take the summary.
        if (QString::fromLatin1(c.puerto) == QLatin1String("Oficina")) {
            EXPECT_GT(QFileInfo(pdf).size(), 0);
        }
        if (c.enviado) {
            EXPECT_EQ(dicho, QStringLiteral("Enviado por email: Cierre_Caja_Ciego"));
            EXPECT_TRUE(ultimo().contains(QStringLiteral("filename=\"Cierre_Caja_Ciego.txt\""))) << ultimo().toStdString();
        }
    }
}

// Mail that waits is counted on the closing screens.
TEST_P(CorreoCierres, TheClosingScreensShowHowManyMailsWait)
{
    // The settings still point at the stopped server, so both mails below fail to go out and stay
    // waiting. Each attempt shows a timed notice, hence the two answers scripted first.
    smtp.para();
    aviso("FrmMensajeTiempo", nullptr);
    aviso("FrmMensajeTiempo", nullptr);
    EnviaCorreo(t.app(), QStringLiteral("uno"), QStringLiteral("1"), {}, {}, {});
    EnviaCorreo(t.app(), QStringLiteral("dos"), QStringLiteral("2"), {}, {}, {});
    FrmX x(t.app());
    x.show();
    EXPECT_TRUE(x.LblCorreosPendientes->isVisible());
    EXPECT_EQ(x.LblCorreosPendientes->text(), QStringLiteral("2 emails pendientes"));
}

TPV_ENGINE_TEST_SUITE(CorreoCierres);

} // namespace
} // namespace tpv
