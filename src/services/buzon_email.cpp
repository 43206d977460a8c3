#include "services/buzon_email.h"

#include "core/direccion_correo.h"
#include "core/fichero_privado.h"
#include "core/puntero_raton.h"
#include "services/cola_correo.h"
#include "services/internet.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/registro_diario.h"
#include "ui/touch_style.h"
#include "state/estado_dispositivos_inicio.h"
#include "state/ajustes_caja.h"
#include "state/destino_email.h"
#include "state/textos_pantallas_email.h"
#include "state/parametros_documentos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>

namespace tpv {

namespace {

// Appends the lines as 8-bit text with CR LF: the printer code-page
// characters of the reports reach the mail program as single bytes.
// The file is replaced whole and owner-only: the mail program never takes
// a message half written, and the addresses stay the owner's.
bool anadeLineasBuzon(const QString &ruta, const QStringList &lineas, const QString &primeraSiNuevo)
{
    const bool nuevo = !QFile::exists(ruta);
    QByteArray bytes;
    if (nuevo && !primeraSiNuevo.isNull())
        bytes += primeraSiNuevo.toLatin1() + "\r\n";
    for (const QString &l : lineas)
        bytes += l.toLatin1() + "\r\n";
    return AnadeFicheroPrivado(ruta, bytes);
}

} // namespace

bool BuzonEmailActivo(App &app)
{
    return app.state<DispositivosInicio>().EnvioEmailCarpeta || app.state<AjustesCaja>().ConTelegram
           || CorreoSmtpConfigurado(app);
}

namespace {

// The report lines with the listing header in front when asked for.
QStringList textoListado(App &app, bool conCabecera, const QStringList &cuerpo)
{
    return conCabecera ? CabeceraListado(app) + cuerpo : cuerpo;
}

// The till's own mail: one queued message whose body is the report and
// which carries it as the text file the outbox would have held.
bool enviaListadoSmtp(App &app, const QString &asunto, const QStringList &texto, const QString &destinatario)
{
    QTemporaryDir dir;
    const QString adjunto = dir.filePath(NombreSeguroBuzon(asunto) + QStringLiteral(".txt"));
    QByteArray bytes;
    for (const QString &l : texto)
        bytes += l.toLatin1() + "\r\n";
    QFile f(adjunto);
    if (!dir.isValid() || !f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        EscribeLog(app, QStringLiteral("No se puede guardar el correo ") + asunto);
        Aviso(app, QStringLiteral("No se ha podido guardar el email ") + asunto);
        return false;
    }
    f.close();
    QString direcciones = destinatario;
    direcciones.replace(u'#', u';');
    const ResultadoSmtp r = EnviaCorreo(app, asunto, texto.join(u'\n'), {adjunto},
                                        direcciones.split(u';', Qt::SkipEmptyParts),
                                        QStringLiteral("Enviado por email: ") + asunto);
    return r.enviado || !r.permanente;
}

} // namespace

bool EnviaListadoEmail(App &app, bool conCabecera, QString &asunto, const QString &carpeta, const QString &sufijo,
                       const QStringList &lineas, const QString &destinatario)
{
    const bool smtp = CorreoSmtpConfigurado(app);
    const bool email = app.state<DispositivosInicio>().EnvioEmailCarpeta && !smtp;
    const bool telegram = app.state<AjustesCaja>().ConTelegram;
    if (!email && !telegram && !smtp)
        return true;
    const QString asuntoCorreo = asunto;
    if (!sufijo.isEmpty())
        asunto += u'#' + sufijo;
    if (!destinatario.trimmed().isEmpty())
        asunto = destinatario.trimmed() + u'#' + asunto;
    asunto.replace(u'/', u'-').replace(u':', u'_').replace(u'\\', u'_');
    const QStringList cuerpo = lineas.mid(1);
    bool ok = true;
    if (smtp)
        ok = enviaListadoSmtp(app, asuntoCorreo, textoListado(app, conCabecera, cuerpo),
                              destinatario.trimmed().isEmpty() ? sufijo : destinatario);
    if (email) {
        // Every block opens with the installation code, which tells the
        // mailer whose report it is; an empty report writes nothing at all.
        QStringList texto;
        if (!cuerpo.isEmpty())
            texto << CodigoInstalacion(app) << textoListado(app, conCabecera, cuerpo);
        QString destino = carpeta;
        destino.replace(u'\\', u'/');
        ok = QDir().mkpath(destino)
             && anadeLineasBuzon(destino + u'/' + asunto + QStringLiteral(".txt"), texto, QString());
        if (!ok)
            EscribeLog(app, QStringLiteral("No se puede enviar a la carpeta email"));
    }
    if (ok && telegram) {
        const QString destino = DameRutaPrograma(app) + QStringLiteral("/Telegram/Envio");
        ok = QDir().mkpath(destino) && anadeLineasBuzon(destino + u'/' + asunto + QStringLiteral(".txt"), cuerpo, asunto);
        if (!ok)
            EscribeLog(app, QStringLiteral("No se puede enviar a la carpeta email"));
    }
    return ok;
}

QStringList CabeceraListado(App &app)
{
    const auto &pd = app.state<ParametrosDocumentos>();
    QStringList texto;
    for (const QString &c : {pd.CabListado1, pd.CabListado2, pd.CabListado3, pd.CabListado4, pd.CabListado5,
                             pd.CabListado6, pd.CabListado7})
        if (!c.trimmed().isEmpty())
            texto << c;
    return texto;
}

QString DameEmailValido(const QString &texto)
{
    const QString palabra = texto.trimmed().section(u' ', 0, 0).trimmed();
    const qsizetype arroba = palabra.indexOf(u'@');
    const qsizetype punto = palabra.indexOf(u'.');
    // Found by the first "@" and "."; then held to the one address check,
    // so that a word with a comma or brackets never becomes a recipient.
    return arroba >= 0 && punto > arroba && ErrorDireccionCorreo(palabra).isEmpty() ? palabra : QString();
}

QString CodigoInstalacion(App &app)
{
    return kAjusteCodigoInstalacion.lee(app).trimmed();
}

QString NombreSeguroBuzon(QString texto)
{
    texto.replace(u'/', u'-').replace(u':', u'_').replace(u'\\', u'_');
    texto.removeIf([](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
    return texto;
}

QString NombreAdjuntoBuzon(App &app, const QString &direcciones, const QString &adjunto)
{
    const auto sinSeparadores = [](QString t) { return NombreSeguroBuzon(t.replace(u'#', u'_').replace(u'{', u'_')); };
    return sinSeparadores(direcciones.trimmed()) + u'#' + sinSeparadores(CodigoInstalacion(app)) + u'{'
           + NombreSeguroBuzon(adjunto);
}

QString DejaAdjuntoBuzon(App &app, const QString &direcciones, const QString &fichero, const QString &adjunto,
                         bool mueve)
{
    QString carpeta = app.state<AjustesCaja>().CarpetaEmail;
    carpeta.replace(u'\\', u'/');
    const QString destino = QDir(carpeta).filePath(NombreAdjuntoBuzon(app, direcciones, adjunto));
    // The name holds no separator, so the copy stays in the folder.
    bool ok = !carpeta.trimmed().isEmpty() && QDir().mkpath(carpeta)
              && QFileInfo(destino).absolutePath() == QDir(carpeta).absolutePath();
    if (ok) {
        QFile origen(fichero);
        ok = origen.open(QIODevice::ReadOnly);
        if (ok) {
            const QByteArray datos = origen.readAll();
            ok = origen.error() == QFileDevice::NoError && EscribeFicheroPrivado(destino, datos);
        }
    }
    if (!ok) {
        EscribeLog(app, QStringLiteral("No se puede enviar a la carpeta email"));
        return {};
    }
    if (mueve && !QFile::remove(fichero))
        EscribeLog(app, QStringLiteral("No se puede borrar ") + fichero);
    return destino;
}

PantallaEmail::PantallaEmail(App &app, const QStringList &lineas, const QString &nombre, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(nombre);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    ui::applyDialogStyle(*this);
    resize(480, 320);
    Label1 = new QLabel(QStringLiteral("Gestion de Envios"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(10, 8, 460, 24);
    Label1->setFont(ui::dialogFont(12, true));
    txtMessageText = new QPlainTextEdit(this);
    txtMessageText->setObjectName(QStringLiteral("txtMessageText"));
    txtMessageText->setGeometry(10, 40, 460, 170);
    txtMessageText->setReadOnly(true);
    txtStatus = new QListWidget(this);
    txtStatus->setObjectName(QStringLiteral("txtStatus"));
    txtStatus->setGeometry(10, 220, 460, 90);
    // The busy pointer from the making of the screen until its mail is sent.
    PonPunteroEspera();
    // The body as loaded: blank lines before the first text are dropped.
    qsizetype primera = 0;
    while (primera < lineas.size() && lineas.at(primera).trimmed().isEmpty())
        ++primera;
    m_lineas = lineas.mid(primera);
    txtMessageText->setPlainText(m_lineas.join(u'\n'));
}

PantallaEmail::~PantallaEmail() { PonPunteroNormal(); }

void PantallaEmail::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_lanzado)
        return;
    m_lanzado = true;
    QTimer::singleShot(0, this, [this] {
        EnviaEmail();
        accept();
    });
}

void PantallaEmail::anadeEstado(const QString &linea)
{
    txtStatus->addItem(linea);
    txtStatus->setCurrentRow(txtStatus->count() - 1);
}

void PantallaEmail::EnviaEmailSmtp(const QString &asunto, const QString &destinatario, SiNoSale siNoSale)
{
    // The default arrow comes back before anything is told, and however the
    // send ends.
    const PunteroEsperaMientras espera;
    const bool enCola = siNoSale == SiNoSale::Espera;
    txtStatus->clear();
    const QString direccion = destinatario.trimmed();
    const QStringList destinos = direccion.isEmpty() ? QStringList{} : QStringList{direccion};
    const QString cuerpo = m_lineas.join(u'\n');
    // One queue entry for this mail, with its own recipient: a mail that
    // waits never leaves with another one, nor to another address.
    QString id;
    if (enCola) {
        id = EncolaCorreo(m_app, asunto, cuerpo, {}, destinos);
        if (id.isEmpty()) {
            const QString motivo = QStringLiteral("No se puede guardar el email pendiente");
            anadeEstado(motivo);
            EscribeLog(m_app, QStringLiteral("Email ") + asunto + QStringLiteral(" Fallo ") + motivo);
            PonPunteroNormal();
            Aviso(m_app, motivo);
            return;
        }
    }
    if (!HayFormaEnvioCorreo(m_app)) {
        const QString motivo = QStringLiteral("No hay carpeta de envio");
        anadeEstado(motivo);
        EscribeLog(m_app, QStringLiteral("Email ") + asunto + QStringLiteral(" Fallo ") + motivo);
        PonPunteroNormal();
        Aviso(m_app, enCola ? QStringLiteral("No hay carpeta de envío de email: el mensaje queda pendiente")
                                    : QStringLiteral("No hay carpeta de envío de email: el mensaje no se envía"));
        return;
    }
    // Through the server the internet is tried first.
    const bool smtp = CorreoSmtpConfigurado(m_app);
    if (smtp) {
        anadeEstado(QStringLiteral("Comprobando la conexion a internet ...."));
        txtStatus->repaint();
        if (!CompruebaInternet(m_app)) {
            txtStatus->clear();
            anadeEstado(QStringLiteral("No hay internet"));
            EscribeLog(m_app, QStringLiteral("Email ") + asunto + QStringLiteral(" Fallo No hay internet"));
            if (!enCola) {
                // Nothing keeps this mail: the user is told it is lost.
                PonPunteroNormal();
                Aviso(m_app, QStringLiteral("No hay internet: el email ") + asunto
                                 + QStringLiteral(" no se ha enviado y no queda pendiente"));
                return;
            }
            // The mail waits in the queue for the next send.
            ResultadoSmtp sinInternet;
            sinInternet.error = QStringLiteral("No hay internet");
            PonPunteroNormal();
            AvisaEnvioCorreo(m_app, asunto, sinInternet, QString());
            return;
        }
        txtStatus->clear();
    }
    anadeEstado(smtp ? QStringLiteral("Conectando con el servidor de correo ...")
                     : QStringLiteral("Dejando el correo en la carpeta de envio ..."));
    txtStatus->repaint();
    const ResultadoSmtp r = enCola ? EnviaCorreoEnCola(m_app, id)
                                           : EnviaMensajeCorreo(m_app, MensajeCorreo{asunto, cuerpo, {}, destinos});
    PonPunteroNormal();
    if (!r.enviado) {
        anadeEstado(QStringLiteral("Error ") + QString::number(r.codigo) + QStringLiteral(": ") + r.error);
        if (enCola)
            AvisaEnvioCorreo(m_app, asunto, r, QString());
        return;
    }
    m_enviado = true;
    anadeEstado(QStringLiteral("Enviado"));
    // Mails left by earlier failures go out now, each to its own recipients.
    if (enCola)
        EnviaColaCorreo(m_app);
}

FrmEmail::FrmEmail(App &app, const QStringList &lineas, QWidget *parent)
    : PantallaEmail(app, lineas, QStringLiteral("FrmEmail"), parent)
    , AsuntoEmail(app.state<TextosFrmEmail>().AsuntoEmail)
{
}

void FrmEmail::EnviaEmail()
{
    EnviaEmailSmtp(AsuntoEmail, m_app.state<DestinoEmail>().EmailDestinatario, SiNoSale::Espera);
}

FrmEmail2::FrmEmail2(App &app, const QStringList &lineas, QWidget *parent)
    : PantallaEmail(app, lineas, QStringLiteral("FrmEmail2"), parent)
    , AsuntoEmail(app.state<TextosFrmEmail2>().AsuntoEmail)
    , DirrEmail(app.state<TextosFrmEmail2>().DirrEmail)
{
    app.state<TextosFrmEmail>().AsuntoEmail = AsuntoEmail;
}

void FrmEmail2::EnviaEmail()
{
    EnviaEmailSmtp(AsuntoEmail, DirrEmail, SiNoSale::SePierde);
}

bool EnviaEmail(App &app, const QStringList &lineas, const QString &asunto, QWidget *parent)
{
    FrmEmail pantalla(app, lineas, parent);
    pantalla.AsuntoEmail = asunto;
    app.dialogs().show(pantalla);
    return pantalla.Enviado();
}

} // namespace tpv
