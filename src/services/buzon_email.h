#pragma once

#include "core/ajustes_maquina.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QString>
#include <QStringList>

namespace tpv {

// The e-mail outbox: reports are handed to the mailing companion program as
// text files dropped into the outbox folder (CarpetaEmail), and, with
// ConTelegram, into the program folder's "Telegram/Envio". The companion
// programs send them and remove them; the till only writes.

// Hands a report on as e-mail. When the till sends its own mail
// (CorreoSmtpConfigurado) it becomes one message of the mail queue, sent at
// once through EnviaCorreo (the user told whether it went or waits): the
// subject as given, the body the lines (element 0 of the buffer is not
// sent), with the listing header first when conCabecera, and the same text
// attached as "<subject>.txt"; its recipients the `destinatario` (or, when
// none, the addresses the reservations give as `sufijo`, several separated
// by "#" or ";"), else MAIL_DESTINATARIO. Otherwise, while
// EnvioEmailCarpeta is on, the lines are written as "<asunto>.txt" in the
// folder, appending when the file exists. A non-empty suffix goes after "#"
// in the name; "/" becomes "-", ":" and "\" become "_" in the name (the
// caller's subject is changed), so a name never leaves the folder. With
// conCabecera the file first gets the report header lines of the shared
// settings that are not empty. With a recipient the subject becomes
// recipient + "#" + subject. Each block of the outbox file starts with the
// installation code line the mailing companion reads; a report with no
// lines writes nothing (the file is still made). With ConTelegram
// the report is also copied to the Telegram folder (a new file starts with
// the subject; no installation code there). A failure is logged ("No se
// puede enviar a la carpeta email") and answered false, as is a message
// the server refused for good; a mail that waits in the queue answers
// true. Never throws.
bool EnviaListadoEmail(App &app, bool conCabecera, QString &asunto, const QString &carpeta, const QString &sufijo,
                       const QStringList &lineas, const QString &destinatario = QString());

// The report header lines of the shared settings (_CAB_LISTADO1 to 7) that
// are not empty, in that order.
QStringList CabeceraListado(App &app);

// The usable e-mail address at the start of a text: its first word when
// that holds "@" and, after the "@", the word's first ".", and passes
// ErrorDireccionCorreo; else empty.
QString DameEmailValido(const QString &texto);

// This till mails its reports: it sends its own mail (MAIL_SERVI), or the
// outbox (EnvioEmailCarpeta) or the Telegram copy (ConTelegram) is on.
bool BuzonEmailActivo(App &app);

// The code that names this installation to the mailing companion.
inline const Ajuste<QString> kAjusteCodigoInstalacion{kSeccionInstalacion, "CodigoInstalacion", QStringLiteral("0")};

// The installation code the mailing companion reads from every outbox file
// (machine setting Instalacion/CodigoInstalacion, "0" unset).
QString CodigoInstalacion(App &app);

// A piece of an outbox file name made safe: "/" becomes "-", ":" and "\"
// become "_", control characters go, so a name never leaves the folder.
QString NombreSeguroBuzon(QString texto);

// The outbox name of an attachment: addresses (several separated by ";",
// empty for the companion's default address) + "#" + CodigoInstalacion +
// "{" + attachment name. Each piece is made safe; "#" and "{" in the
// addresses and the code become "_" so the companion splits the name right.
QString NombreAdjuntoBuzon(App &app, const QString &direcciones, const QString &adjunto);

// Puts a copy of the file into the outbox folder (CarpetaEmail, made when
// missing) under NombreAdjuntoBuzon, replacing a file of that name; the
// copy appears whole (written aside, then renamed). With `mueve` the source
// is removed once the copy stands. Gives the path written, or empty after
// logging "No se puede enviar a la carpeta email"; never throws.
QString DejaAdjuntoBuzon(App &app, const QString &direcciones, const QString &fichero, const QString &adjunto,
                         bool mueve = false);

// The skeleton of the two mail sender screens: the lines given are the
// body of one mail (blank lines before the first text dropped), shown in
// txtMessageText; when shown the screen does its work at once and closes
// itself. The busy pointer shows from the making of the screen until the
// send returns; the default arrow is back before anything is told, and
// when the screen goes. Through the SMTP server (MAIL_SERVI) the internet
// is tried first ("Comprobando la conexion a internet ...."); a failed send
// adds "Error <server code>: <reason>" to txtStatus, the last line of the
// list selected. Without a way to send the user is told and the day log
// gets "Email <subject> Fallo <reason>". Only a mail that went out logs
// "Email <subject> enviado".
class PantallaEmail : public QDialog
{
    Q_OBJECT

public:
    ~PantallaEmail() override;

    QLabel *Label1;
    QPlainTextEdit *txtMessageText;
    QListWidget *txtStatus;

    // True once the mail has gone out (or into the outbox folder).
    bool Enviado() const { return m_enviado; }

    // The send itself (run by the screen once it is shown).
    virtual void EnviaEmail() = 0;

protected:
    // What becomes of a mail that cannot go out.
    enum class SiNoSale {
        Espera,    // it waits in the mail queue, and the user is told
        SePierde,  // nothing is kept; without the internet the user is told
    };

    PantallaEmail(App &app, const QStringList &lineas, const QString &nombre, QWidget *parent);
    void showEvent(QShowEvent *event) override;

    // Sends the body under the subject to the recipient (also when empty).
    // With SiNoSale::Espera the mail is one entry of the mail queue, with its
    // own recipient, before anything is tried; once it went out the mails
    // left waiting by earlier failures go too, each to its own recipients.
    void EnviaEmailSmtp(const QString &asunto, const QString &destinatario, SiNoSale siNoSale);

    App &m_app;

private:
    void anadeEstado(const QString &linea);

    QStringList m_lineas;
    bool m_lanzado = false;
    bool m_enviado = false;
};

// The e-mail sender screen of the listings: its mail goes to
// EmailDestinatario (DestinoEmail) under the subject AsuntoEmail, and waits
// in the mail queue when it cannot go out (SiNoSale::Espera): a failure is
// told as AvisaEnvioCorreo tells it and logged; with no way to send it
// waits and the user is told. The subject is the screen's public text kept
// in TextosFrmEmail, so it holds what was last set there.
class FrmEmail : public PantallaEmail
{
    Q_OBJECT

public:
    FrmEmail(App &app, const QStringList &lineas, QWidget *parent = nullptr);

    QString &AsuntoEmail;

    void EnviaEmail() override;
};

// The twin sender screen for one mail to its own address: subject
// AsuntoEmail, recipient DirrEmail, both its public texts kept in
// TextosFrmEmail2 (filled by whoever prepares the mail, before the screen
// is made). On loading it also copies its subject into FrmEmail's. It
// sends the body it was given and nothing else: it neither queues its mail
// nor sends the mails waiting in the queue. Without the internet nothing is
// kept: the user is told the mail did not go, and the day log says so; a
// send the server refuses is a line of txtStatus only, and the mail is not
// kept.
class FrmEmail2 : public PantallaEmail
{
    Q_OBJECT

public:
    FrmEmail2(App &app, const QStringList &lineas, QWidget *parent = nullptr);

    QString &AsuntoEmail;
    QString &DirrEmail;

    void EnviaEmail() override;
};

// Shows FrmEmail for the lines and subject; true when the mail went out.
bool EnviaEmail(App &app, const QStringList &lineas, const QString &asunto, QWidget *parent = nullptr);

} // namespace tpv
