// Mail sent for real: the till's SMTP sender against a local aiosmtpd server
// (TLS, STARTTLS, authentication, time limits), and the mail queue, where
// each message goes to its own recipients and waits alone when it fails.
#include "core/ajustes_maquina.h"
#include "core/base_principal.h"
#include "platform/statement_registry.h"
#include "services/buzon_email.h"
#include "services/cola_correo.h"
#include "services/correo_smtp.h"
#include "state/ajustes_caja.h"
#include "state/destino_email.h"
#include "state/estado_dispositivos_inicio.h"
#include "state/textos_pantallas_email.h"
#include "core/registro_diario.h"
#include "support/servidores_locales.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "core/mensajes.h"

#include <QDialog>
#include <QDir>

#include <QElapsedTimer>

#include <functional>
#include <optional>
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/stat.h>

#include <QListWidget>
#include <gtest/gtest.h>

namespace {

using namespace tpv;
using platform::ScriptedDialogs;

AjustesSmtp cuentaDe(const test::ServidorSmtp &s, SeguridadSmtp seguridad)
{
    AjustesSmtp c;
    c.servidor = QStringLiteral("127.0.0.1");
    c.puerto = s.puerto();
    c.seguridad = seguridad;
    c.usuario = QStringLiteral("caja");
    c.clave = QStringLiteral("s3cr3t");
    c.remitente = QStringLiteral("caja@bar.es");
    c.ficheroCa = s.certificado();
    c.segundosTotal = 5;
    return c;
}

TEST(CorreoSmtp, StartTlsWithLoginCarriesSubjectBodyAttachmentToTheGivenRecipients)
{
    test::ServidorSmtp s;
    ASSERT_TRUE(s.error().isEmpty()) << s.error().toStdString();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("factura 1.pdf"));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    static const char bytes[] = "%PDF-1.4\n\x00\x01\xff\r\n.\r\nfin";
    const QByteArray binario(bytes, sizeof bytes - 1);  // the zero byte inside included
    f.write(binario);
    f.close();

    MensajeCorreo m{QStringLiteral("Cierre de caja 1 · 12/03"), QStringLiteral("Ventas 12,50\n.\nfin"), {pdf},
                    {QStringLiteral("jefe@bar.es"), QStringLiteral("gestor@bar.es")}};
    const ResultadoSmtp r = EnviaCorreoSmtp(cuentaDe(s, SeguridadSmtp::StartTls), m);
    ASSERT_TRUE(r.enviado) << r.error.toStdString();
    const auto correos = s.correos();
    ASSERT_EQ(correos.size(), 1);
    const QJsonObject c = correos.first();
    EXPECT_TRUE(c.value(QStringLiteral("tls")).toBool());
    EXPECT_TRUE(c.value(QStringLiteral("auth")).toBool());
    EXPECT_EQ(c.value(QStringLiteral("from")).toString(), QStringLiteral("caja@bar.es"));
    EXPECT_EQ(c.value(QStringLiteral("to")).toVariant().toStringList(),
              (QStringList{QStringLiteral("jefe@bar.es"), QStringLiteral("gestor@bar.es")}));
    const QString datos = c.value(QStringLiteral("data")).toString();
    EXPECT_TRUE(datos.contains(QStringLiteral("Subject: =?UTF-8?B?")));
    EXPECT_TRUE(datos.contains(QStringLiteral("Ventas 12,50")));
    EXPECT_TRUE(datos.contains(QStringLiteral("factura 1.pdf")));
    // The attachment travels whole: binary bytes, a lone dot line included.
    EXPECT_TRUE(datos.contains(QString::fromLatin1(binario.toBase64())));
}

TEST(CorreoSmtp, ImplicitTlsWithPlainAuthentication)
{
    test::ServidorSmtp s(test::ServidorSmtp::Modo::Tls);
    ASSERT_TRUE(s.error().isEmpty()) << s.error().toStdString();
    AjustesSmtp c = cuentaDe(s, SeguridadSmtp::Tls);
    c.autenticacion = AutenticacionSmtp::Plain;
    const ResultadoSmtp r = EnviaCorreoSmtp(c, {QStringLiteral("Z"), QStringLiteral("z"), {}, {QStringLiteral("a@b.es")}});
    ASSERT_TRUE(r.enviado) << r.error.toStdString();
    EXPECT_EQ(s.correos().size(), 1);
}

// What must never go out: a wrong password, a server whose certificate is
// not trusted, a plain server when TLS is asked for, an address that could
// carry a second command. The password never shows in the reason.
TEST(CorreoSmtp, RefusedSendsAreReportedAndNothingArrives)
{
    test::ServidorSmtp s;
    test::ServidorSmtp plano(test::ServidorSmtp::Modo::Plano);
    ASSERT_TRUE(s.error().isEmpty() && plano.error().isEmpty());
    const MensajeCorreo m{QStringLiteral("x"), QStringLiteral("y"), {}, {QStringLiteral("a@b.es")}};
    struct Caso {
        const char *nombre;
        std::function<void(AjustesSmtp &)> cambia;
        const test::ServidorSmtp *servidor;
        MensajeCorreo mensaje;
    } casos[] = {
        {"wrong password", [](AjustesSmtp &c) { c.clave = QStringLiteral("otra-clave"); }, &s, m},
        {"untrusted certificate", [](AjustesSmtp &c) { c.ficheroCa.clear(); }, &s, m},
        {"server without TLS", [](AjustesSmtp &) {}, &plano, m},
        {"address with a line break", [](AjustesSmtp &) {}, &s,
         {QStringLiteral("x"), QStringLiteral("y"), {}, {QStringLiteral("a@b.es>\r\nRCPT TO:<otro@c.es")}}},
        {"no recipient", [](AjustesSmtp &) {}, &s, {QStringLiteral("x"), QStringLiteral("y"), {}, {}}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        AjustesSmtp c = cuentaDe(*caso.servidor, SeguridadSmtp::StartTls);
        caso.cambia(c);
        const ResultadoSmtp r = EnviaCorreoSmtp(c, caso.mensaje);
        EXPECT_FALSE(r.enviado);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_FALSE(r.error.contains(c.clave));
    }
    EXPECT_TRUE(s.correos().isEmpty());
    EXPECT_TRUE(plano.correos().isEmpty());

    // Plain SMTP only when the account asks for it by name.
    AjustesSmtp sinTls = cuentaDe(plano, SeguridadSmtp::Ninguna);
    EXPECT_TRUE(EnviaCorreoSmtp(sinTls, m).enviado);
}

TEST(CorreoSmtp, ASilentServerEndsWithinTheTimeLimit)
{
    QTcpServer mudo;
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost, 0));
    AjustesSmtp c;
    c.servidor = QStringLiteral("127.0.0.1");
    c.puerto = mudo.serverPort();
    c.usuario = QStringLiteral("caja@bar.es");
    c.segundosTotal = 2;
    QElapsedTimer reloj;
    reloj.start();
    const ResultadoSmtp r = EnviaCorreoSmtp(c, {QStringLiteral("x"), QStringLiteral("y"), {}, {QStringLiteral("a@b.es")}});
    EXPECT_FALSE(r.enviado);
    EXPECT_LT(reloj.elapsed(), 8000);
}

TEST(CorreoSmtp, SettingTextsAsTheInstallationWritesThem)
{
    const struct {
        const char *tipo;
        AutenticacionSmtp esperado;
    } tipos[] = {{"1", AutenticacionSmtp::Ninguna}, {"2", AutenticacionSmtp::Plain}, {"0", AutenticacionSmtp::Login},
                 {"3", AutenticacionSmtp::Login},   {"5", AutenticacionSmtp::Login}, {"", AutenticacionSmtp::Login}};
    for (const auto &t : tipos)
        EXPECT_EQ(AutenticacionDeTipo(QString::fromLatin1(t.tipo)), t.esperado) << t.tipo;
    const struct {
        const char *texto;
        const char *servidor;
        int puerto;
    } servidores[] = {{"smtp.bar.es", "smtp.bar.es", 0},
                      {" smtp.bar.es:465 ", "smtp.bar.es", 465},
                      {"[::1]:2525", "::1", 2525},
                      {"smtp.bar.es:x", "smtp.bar.es", 0}};
    for (const auto &s : servidores) {
        QString servidor;
        int puerto = -1;
        PartesServidorSmtp(QString::fromLatin1(s.texto), servidor, puerto);
        EXPECT_EQ(servidor, QString::fromLatin1(s.servidor)) << s.texto;
        EXPECT_EQ(puerto, s.puerto) << s.texto;
    }
    EXPECT_EQ(SeguridadDeTexto(QStringLiteral("tls")), SeguridadSmtp::Tls);
    EXPECT_EQ(SeguridadDeTexto(QString()), SeguridadSmtp::StartTls);
    EXPECT_EQ(SeguridadDeTexto(QStringLiteral("ninguna")), SeguridadSmtp::Ninguna);
}

// The notice the next send shows, kept for the test to read.
void guardaAviso(platform::ScriptedDialogs &d, App &app, const char *pantalla, QString &texto)
{
    d.expect(QString::fromLatin1(pantalla), [&app, &texto](QDialog &dialogo) {
        texto = app.state<EstadoDialogos>().TextoMensaje;
        dialogo.accept();
    });
}

class ColaCorreoTest : public test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        t.emplace();
        t->connectMain(connectionString());
        ASSERT_TRUE(s.error().isEmpty()) << s.error().toStdString();
        parametro(QStringLiteral("MAIL_SERVI"), QStringLiteral("127.0.0.1:") + QString::number(s.puerto()));
        parametro(QStringLiteral("MAIL_USER"), QStringLiteral("caja"));
        parametro(QStringLiteral("MAIL_TIPO_AUTO"), QStringLiteral("3"));
        GuardaAjuste(t->app(), "Correo", QStringLiteral("FicheroCa"), s.certificado());
        GuardaAjuste(t->app(), "Correo", QStringLiteral("Segundos"), QStringLiteral("4"));
        GuardaAjuste(t->app(), "Correo", QStringLiteral("Remitente"), QStringLiteral("caja@bar.es"));
        // The internet the sender screen tries first: the local server.
        hayInternet(true);
    }

    void hayInternet(bool si)
    {
        QTcpServer cerrado;
        quint16 puerto = s.puerto();
        if (!si) {
            // A port nobody listens on any longer.
            cerrado.listen(QHostAddress::LocalHost);
            puerto = cerrado.serverPort();
            cerrado.close();
        }
        GuardaAjuste(t->app(), kSeccionInstalacion, QStringLiteral("HostInternet"),
                     QStringLiteral("127.0.0.1:") + QString::number(puerto));
    }

    void parametro(const QString &codigo, const QString &valor)
    {
        auto &c = SesionPrincipal(t->app());
        c.execute(TPV_SQL("DELETE FROM parametros WHERE codigo = ?"), {codigo});
        c.execute(TPV_SQL("INSERT INTO parametros (codigo, descripcion, valor) VALUES (?, ?, ?)"),
                  {codigo, codigo, valor});
    }

    QStringList destinosRecibidos() const
    {
        QStringList out;
        for (const QJsonObject &c : s.correos())
        {
            // The text part of the message: after its headers, up to the next boundary.
            const QString datos = c.value(QStringLiteral("data")).toString();
            const QString marca = QStringLiteral("quoted-printable\r\n\r\n");
            const auto desde = datos.indexOf(marca) + marca.size();
            const QString texto = datos.mid(desde, datos.indexOf(QStringLiteral("\r\n--"), desde) - desde);
            out << c.value(QStringLiteral("to")).toVariant().toStringList().join(u',') + u'|' + texto.trimmed();
        }
        return out;
    }

    test::ServidorSmtp s;
    std::optional<test::TestApp> t;
};

// The password moves out of the shared table into this machine's
// owner-only settings; a failed mail waits alone and, once the server
// takes it, reaches only its own recipient.
TEST_P(ColaCorreoTest, EachMessageWaitsAloneAndGoesToItsOwnRecipients)
{
    // The stored value carries two characters in front of the password.
    parametro(QStringLiteral("MAIL_CLAVE"), QStringLiteral("xxs3cr3t"));
    EXPECT_EQ(CuentaSmtp(t->app()).clave, QStringLiteral("s3cr3t"));
    EXPECT_EQ(LeeAjuste(t->app(), "Correo", QStringLiteral("Clave")), QStringLiteral("s3cr3t"));
    const db::Recordset rs = SesionPrincipal(t->app()).query(
        TPV_SQL("SELECT valor FROM parametros WHERE codigo = 'MAIL_CLAVE'"));
    EXPECT_EQ(rs.text(QStringLiteral("valor")), QString());
    struct stat datos {};
    ASSERT_EQ(::stat(QFile::encodeName(FicheroAjustes(t->app())).constData(), &datos), 0);
    EXPECT_EQ(datos.st_mode & 0077, 0u);

    // The server refuses the account for the first two mails.
    GuardaAjuste(t->app(), "Correo", QStringLiteral("Clave"), QStringLiteral("mala"));
    const QString uno = EncolaCorreo(t->app(), QStringLiteral("Z caja 1"), QStringLiteral("para ana"), {},
                                     {QStringLiteral("ana@bar.es")});
    const QString dos = EncolaCorreo(t->app(), QStringLiteral("Z caja 2"), QStringLiteral("para luis"), {},
                                     {QStringLiteral("luis@bar.es; jefe@bar.es")});
    ASSERT_FALSE(uno.isEmpty());
    ASSERT_FALSE(dos.isEmpty());
    EXPECT_FALSE(EnviaCorreoEnCola(t->app(), uno).enviado);
    EXPECT_EQ(EnviaColaCorreo(t->app()), 0);
    EXPECT_TRUE(t->dayLog().contains(QStringLiteral("Email Z caja 1 Fallo")));
    EXPECT_FALSE(t->dayLog().contains(QStringLiteral("enviado")));
    EXPECT_FALSE(t->dayLog().contains(QStringLiteral("mala")));
    const auto cola = CorreosEnCola(t->app());
    ASSERT_EQ(cola.size(), 2);
    EXPECT_EQ(cola.at(0).intentos, 2);
    EXPECT_EQ(cola.at(1).mensaje.destinatarios, (QStringList{QStringLiteral("luis@bar.es"), QStringLiteral("jefe@bar.es")}));

    GuardaAjuste(t->app(), "Correo", QStringLiteral("Clave"), QStringLiteral("s3cr3t"));
    EXPECT_EQ(EnviaColaCorreo(t->app()), 2);
    EXPECT_EQ(destinosRecibidos(),
              (QStringList{QStringLiteral("ana@bar.es|para ana"), QStringLiteral("luis@bar.es,jefe@bar.es|para luis")}));
    EXPECT_TRUE(CorreosEnCola(t->app()).isEmpty());
    EXPECT_TRUE(t->dayLog().contains(QStringLiteral("Email Z caja 2 enviado")));
}

// The e-mail screen sends through the server itself; a mail it could not
// send earlier follows, to its own address, not to the new one.
// What the shared table holds gives the password from its third character;
// three characters or fewer give none.
TEST_P(ColaCorreoTest, TheStoredPasswordDropsItsTwoLeadingCharacters)
{
    for (const auto &[guardada, clave] : {std::pair{"ab", ""}, {"abc", ""}, {"abcd", "cd"}, {"zz clave", " clave"}}) {
        SCOPED_TRACE(guardada);
        GuardaAjuste(t->app(), "Correo", QStringLiteral("Clave"), QString());
        parametro(QStringLiteral("MAIL_CLAVE"), QString::fromLatin1(guardada));
        EXPECT_EQ(CuentaSmtp(t->app()).clave, QString::fromLatin1(clave));
    }
}

TEST_P(ColaCorreoTest, TheSenderScreenSendsAndTheEarlierMailKeepsItsAddress)
{
    // Without the internet the screen says so and the mail waits unsent.
    GuardaAjuste(t->app(), "Correo", QStringLiteral("Clave"), QStringLiteral("s3cr3t"));
    (*t)->state<DestinoEmail>().EmailDestinatario = QStringLiteral("eva@bar.es");
    hayInternet(false);
    QStringList estado;
    t->dialogs().expect(QStringLiteral("FrmEmail"), [&](QDialog &d) {
        const QListWidget *lista = static_cast<FrmEmail &>(d).txtStatus;
        for (int i = 0; i < lista->count(); ++i)
            estado << lista->item(i)->text();
    });
    QString aviso;
    guardaAviso(t->dialogs(), t->app(), "FrmMensajeTiempo", aviso);
    EXPECT_FALSE(EnviaEmail(t->app(), {QStringLiteral("listado de eva")}, QStringLiteral("Aviso")));
    EXPECT_EQ(estado, QStringList{QStringLiteral("No hay internet")});
    EXPECT_TRUE(t->dayLog().contains(QStringLiteral("Email Aviso Fallo No hay internet")));
    EXPECT_EQ(aviso, QStringLiteral("El email Aviso queda pendiente de envío: No hay internet"));
    EXPECT_TRUE(s.correos().isEmpty());
    ASSERT_EQ(CorreosEnCola(t->app()).size(), 1);
    EnviaColaCorreo(t->app());  // back on line, it leaves on its own
    EXPECT_EQ(destinosRecibidos(), QStringList{QStringLiteral("eva@bar.es|listado de eva")});
    hayInternet(true);

    GuardaAjuste(t->app(), "Correo", QStringLiteral("Clave"), QStringLiteral("mala"));
    (*t)->state<DestinoEmail>().EmailDestinatario = QStringLiteral("ana@bar.es");
    t->dialogs().expect(QStringLiteral("FrmEmail"), nullptr);
    guardaAviso(t->dialogs(), t->app(), "FrmMensajeTiempo", aviso);
    EXPECT_FALSE(EnviaEmail(t->app(), {QStringLiteral("listado de ana")}, QStringLiteral("Listado")));
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("El email Listado queda pendiente de envío: "))) << aviso.toStdString();
    EXPECT_FALSE(t->dayLog().contains(QStringLiteral("Email Listado enviado")));

    GuardaAjuste(t->app(), "Correo", QStringLiteral("Clave"), QStringLiteral("s3cr3t"));
    (*t)->state<DestinoEmail>().EmailDestinatario = QStringLiteral("luis@bar.es");
    t->dialogs().expect(QStringLiteral("FrmEmail"), nullptr);
    EXPECT_TRUE(EnviaEmail(t->app(), {QStringLiteral("listado de luis")}, QStringLiteral("Listado")));
    EXPECT_EQ(destinosRecibidos(),
              (QStringList{QStringLiteral("eva@bar.es|listado de eva"), QStringLiteral("luis@bar.es|listado de luis"),
                           QStringLiteral("ana@bar.es|listado de ana")}));
    EXPECT_TRUE(t->dayLog().contains(QStringLiteral("Email Listado enviado")));
}

// The twin screen sends its one mail to its own address and keeps nothing:
// the mail waiting in the queue stays there unsent, the old pending-mail
// file is neither read nor removed. Without the internet the user is told
// the mail is lost and the day log says so; a send the server refuses is a
// line of the screen's list only.
TEST_P(ColaCorreoTest, TheTwinScreenSendsItsOneMailAndKeepsNothing)
{
    GuardaAjuste(t->app(), "Correo", QStringLiteral("Clave"), QStringLiteral("s3cr3t"));
    (*t)->state<DestinoEmail>().EmailDestinatario = QStringLiteral("eva@bar.es");
    const QString pendiente = QDir(DameRutaPrograma(t->app())).filePath(QStringLiteral("EmailPendiente.txt"));
    QFile f(pendiente);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("informe de ayer\r\n");
    f.close();
    const QString espera = EncolaCorreo(t->app(), QStringLiteral("Listado"), QStringLiteral("listado de eva"));
    ASSERT_FALSE(espera.isEmpty());

    const struct Caso {
        const char *nombre;
        bool internet;
        const char *direccion;
        bool enviado;
        QStringList recibidos;
        const char *ultimaLinea;  // the list's last line, selected
    } casos[] = {
        {"sent", true, "dirr@bar.es", true, {QStringLiteral("dirr@bar.es|recarga de 5,00")}, "Enviado"},
        {"no internet", false, "dirr@bar.es", false, {}, "No hay internet"},
        {"refused by the server", true, "rechazo@bar.es", false, {}, "Error 550: No se pudo enviar el correo"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const qsizetype recibidosAntes = destinosRecibidos().size();
        hayInternet(caso.internet);
        const QString logAntes = t->dayLog();
        auto &textos = (*t)->state<TextosFrmEmail2>();
        textos.AsuntoEmail = QStringLiteral("Recarga");
        textos.DirrEmail = QString::fromLatin1(caso.direccion);
        FrmEmail2 pantalla(t->app(), {QString(), QStringLiteral("recarga de 5,00")});
        // On loading its subject becomes FrmEmail's too.
        EXPECT_EQ((*t)->state<TextosFrmEmail>().AsuntoEmail, QStringLiteral("Recarga"));
        t->dialogs().expect(QStringLiteral("FrmEmail2"), nullptr);
        // Without the internet the user is told the mail is lost.
        QString aviso;
        if (!caso.internet)
            guardaAviso(t->dialogs(), t->app(), "FrmMensaje", aviso);
        t->dialogs().show(pantalla);
        t->dialogs().verifyAllShown();
        EXPECT_EQ(aviso, caso.internet ? QString()
                                       : QStringLiteral("No hay internet: el email Recarga no se ha enviado y no queda pendiente"));
        EXPECT_EQ(pantalla.Enviado(), caso.enviado);
        EXPECT_EQ(destinosRecibidos().mid(recibidosAntes), caso.recibidos);
        ASSERT_GT(pantalla.txtStatus->count(), 0);
        EXPECT_EQ(pantalla.txtStatus->currentRow(), pantalla.txtStatus->count() - 1);
        EXPECT_TRUE(pantalla.txtStatus->currentItem()->text().startsWith(QString::fromLatin1(caso.ultimaLinea)))
            << pantalla.txtStatus->currentItem()->text().toStdString();
        const QString logNuevo = t->dayLog().mid(logAntes.size());
        EXPECT_EQ(logNuevo.contains(QStringLiteral("Email Recarga enviado")), caso.enviado) << logNuevo.toStdString();
        EXPECT_EQ(logNuevo.contains(QStringLiteral("Email Recarga Fallo No hay internet")), !caso.internet)
            << logNuevo.toStdString();
        // Nothing of its own is kept, nothing waiting is touched.
        const auto cola = CorreosEnCola(t->app());
        ASSERT_EQ(cola.size(), 1);
        EXPECT_EQ(cola.first().id, espera);
        EXPECT_EQ(cola.first().intentos, 0);
        EXPECT_EQ(t->folder().read(QStringLiteral("EmailPendiente.txt")), QByteArray("informe de ayer\r\n"));
    }
    // A FrmEmail made later starts with the twin's subject.
    FrmEmail listado(t->app(), {QStringLiteral("x")});
    EXPECT_EQ(listado.AsuntoEmail, QStringLiteral("Recarga"));
}

// The server down: the user is told the mail waits, the sales and closing
// count shows it, and it goes once, not before its wait is over, when the
// server is back.
TEST_P(ColaCorreoTest, AMailWaitsWhileTheServerIsDownAndGoesOnceWhenItIsBack)
{
    GuardaAjuste(t->app(), "Correo", QStringLiteral("Clave"), QStringLiteral("s3cr3t"));
    s.para();
    QString aviso;
    guardaAviso(t->dialogs(), t->app(), "FrmMensajeTiempo", aviso);
    const ResultadoSmtp r = EnviaCorreo(t->app(), QStringLiteral("Documento TA7"), QStringLiteral("copia 7"), {},
                                        {QStringLiteral("ana@bar.es")}, QStringLiteral("Copia enviada"));
    t->dialogs().verifyAllShown();
    EXPECT_FALSE(r.enviado);
    EXPECT_FALSE(r.permanente);
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("El email Documento TA7 queda pendiente de envío: "))) << aviso.toStdString();
    EXPECT_EQ(TextoCorreosPendientes(t->app()), QStringLiteral("1 email pendiente"));
    const auto cola = CorreosEnCola(t->app());
    ASSERT_EQ(cola.size(), 1);
    EXPECT_EQ(cola.first().siguiente, t->app().clock().now().addSecs(60));

    ASSERT_TRUE(s.reanuda()) << s.error().toStdString();
    EXPECT_EQ(EnviaColaCorreo(t->app(), true), 0);  // its wait is not over
    EXPECT_TRUE(s.correos().isEmpty());
    t->app().clock().advance(61 * 1000);
    EXPECT_EQ(EnviaColaCorreo(t->app(), true), 1);
    EXPECT_EQ(EnviaColaCorreo(t->app(), true), 0);
    EXPECT_EQ(destinosRecibidos(), QStringList{QStringLiteral("ana@bar.es|copia 7")});
    EXPECT_EQ(CorreosPendientes(t->app()), 0);
    EXPECT_EQ(TextoCorreosPendientes(t->app()), QString());
    EXPECT_TRUE(t->dayLog().contains(QStringLiteral("Email Documento TA7 enviado")));

    // Sent at once when the server takes it: the success text, and only then.
    guardaAviso(t->dialogs(), t->app(), "FrmMensajeTiempo", aviso);
    EXPECT_TRUE(EnviaCorreo(t->app(), QStringLiteral("Documento TA8"), QStringLiteral("copia 8"), {},
                            {QStringLiteral("luis@bar.es")}, QStringLiteral("Copia enviada por email a luis@bar.es"))
                    .enviado);
    EXPECT_EQ(aviso, QStringLiteral("Copia enviada por email a luis@bar.es"));
}

// A refusal for good takes the mail out of the queue (kept aside, never
// retried) and says so; a temporary one waits longer each time and, after
// the last try, leaves the queue the same way.
TEST_P(ColaCorreoTest, ARefusedMailLeavesTheQueueAndIsToldWhileABusyOneWaitsLongerEachTime)
{
    GuardaAjuste(t->app(), "Correo", QStringLiteral("Clave"), QStringLiteral("s3cr3t"));
    QString aviso;
    guardaAviso(t->dialogs(), t->app(), "FrmMensaje", aviso);
    const ResultadoSmtp r = EnviaCorreo(t->app(), QStringLiteral("Factura 12"), QStringLiteral("f"), {},
                                        {QStringLiteral("rechazo@bar.es")}, QStringLiteral("Enviado"));
    t->dialogs().verifyAllShown();
    EXPECT_TRUE(r.permanente);
    EXPECT_EQ(r.codigo, 550);
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("El servidor de correo rechaza el email Factura 12: "))) << aviso.toStdString();
    EXPECT_EQ(CorreosPendientes(t->app()), 0);
    EXPECT_EQ(QDir(CarpetaCorreoRechazado(t->app())).entryList({QStringLiteral("*.json")}, QDir::Files).size(), 1);
    EXPECT_TRUE(t->dayLog().contains(QStringLiteral("Email Factura 12 rechazado")));
    EXPECT_TRUE(s.correos().isEmpty());

    const struct {
        int intentos;
        int minutos;
    } esperas[] = {{1, 1}, {2, 2}, {3, 4}, {6, 32}, {7, 60}, {9, 60}};
    for (const auto &e : esperas)
        EXPECT_EQ(MinutosEsperaCorreo(e.intentos), e.minutos) << e.intentos;

    guardaAviso(t->dialogs(), t->app(), "FrmMensajeTiempo", aviso);
    EnviaCorreo(t->app(), QStringLiteral("Z caja 3"), QStringLiteral("z"), {}, {QStringLiteral("ocupado@bar.es")}, {});
    EXPECT_TRUE(aviso.contains(QStringLiteral("queda pendiente")));
    for (int i = 1; i < kIntentosCorreo - 1; ++i) {
        t->app().clock().advance(qint64(MinutosEsperaCorreo(i)) * 60 * 1000);
        EXPECT_EQ(EnviaColaCorreo(t->app(), true), 0);
        ASSERT_EQ(CorreosEnCola(t->app()).size(), 1);
        EXPECT_EQ(CorreosEnCola(t->app()).first().intentos, i + 1);
    }
    guardaAviso(t->dialogs(), t->app(), "FrmMensaje", aviso);
    t->app().clock().advance(60LL * 60 * 1000);
    EnviaColaCorreo(t->app(), true);
    t->dialogs().verifyAllShown();
    EXPECT_TRUE(aviso.contains(QStringLiteral("tras 10 intentos"))) << aviso.toStdString();
    EXPECT_EQ(CorreosPendientes(t->app()), 0);
    EXPECT_EQ(QDir(CarpetaCorreoRechazado(t->app())).entryList({QStringLiteral("*.json")}, QDir::Files).size(), 2);
}

// The till's own mail carries the X and the Z: each report is the body of
// one message and travels as its text file too; the Telegram copy and the
// outbox are not what sends it.
TEST_P(ColaCorreoTest, AReportListingIsMailedWithItsTextAttached)
{
    GuardaAjuste(t->app(), "Correo", QStringLiteral("Clave"), QStringLiteral("s3cr3t"));
    (*t)->state<DestinoEmail>().EmailDestinatario = QStringLiteral("gerencia@bar.es");
    (*t)->state<DispositivosInicio>().EnvioEmailCarpeta = true;
    (*t)->state<AjustesCaja>().CarpetaEmail = t->folder().file(QStringLiteral("envio"));
    ASSERT_TRUE(BuzonEmailActivo(t->app()));
    QString aviso;
    guardaAviso(t->dialogs(), t->app(), "FrmMensajeTiempo", aviso);
    QString asunto = QStringLiteral("Saldo parcial Completo ");
    EXPECT_TRUE(EnviaListadoEmail(t->app(), false, asunto, (*t)->state<AjustesCaja>().CarpetaEmail, QString(),
                                  {QString(), QStringLiteral("X nº 1"), QStringLiteral("Ventas 12,50")}));
    EXPECT_EQ(aviso, QStringLiteral("Enviado por email: Saldo parcial Completo "));
    const auto correos = s.correos();
    ASSERT_EQ(correos.size(), 1);
    EXPECT_EQ(correos.first().value(QStringLiteral("to")).toVariant().toStringList(),
              QStringList{QStringLiteral("gerencia@bar.es")});
    const QString datos = correos.first().value(QStringLiteral("data")).toString();
    EXPECT_TRUE(datos.contains(QStringLiteral("Saldo parcial Completo .txt")));
    EXPECT_TRUE(datos.contains(QString::fromLatin1(QByteArray("X n\xba 1\r\nVentas 12,50\r\n").toBase64())));
    EXPECT_FALSE(QDir((*t)->state<AjustesCaja>().CarpetaEmail).exists());
}

TPV_ENGINE_TEST_SUITE(ColaCorreoTest);

} // namespace
