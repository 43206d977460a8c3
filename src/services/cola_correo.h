#pragma once

#include "services/correo_smtp.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace tpv {

class App;

// The mail queue of the till: one entry per message, each with its own
// subject, body, attachments and recipients. An entry leaves the queue
// only once its own message has gone out, to its own recipients: through
// the SMTP server of the installation when one is configured, otherwise
// handed to the outbox folder of the outside mailer. A message never
// travels with another one, nor to anyone else's address.
//
// An entry is one JSON file in the folder "correo/cola" of the program
// folder, owner-only, written whole; its attachments are copied beside it
// when it is queued, so later changes to the originals do not reach it.

struct EntradaColaCorreo {
    QString id;         // the entry's file name without ".json"
    MensajeCorreo mensaje;  // attachments: the queued copies
    QDateTime creada;
    int intentos = 0;
    QString ultimoError;
    QDateTime siguiente;  // the queue's own retries wait until then (unset: at once)
};

// A temporary failure waits before the next automatic try: one minute
// after the first, doubling up to an hour; after this many tries the
// message leaves the queue as refused.
inline constexpr int kIntentosCorreo = 10;

// The wait after the given number of failed tries.
int MinutosEsperaCorreo(int intentos);

// The folder where the messages taken out of the queue unsent are kept
// (each as it was queued), so that nothing queued is lost.
QString CarpetaCorreoRechazado(App &app);

// How many messages wait in the queue.
int CorreosPendientes(App &app);

// The pending count as the sales and closing screens show it: empty when
// none waits, else "1 email pendiente" / "N emails pendientes".
QString TextoCorreosPendientes(App &app);

// The queue folder.
QString CarpetaColaCorreo(App &app);

// Queues one message. The recipients are the addresses given (empty ones
// dropped; with none, MAIL_DESTINATARIO). Gives the entry's id, or empty
// after logging "No se puede guardar el correo" when it could not be
// written (nothing half written stays). Never throws.
QString EncolaCorreo(App &app, const QString &asunto, const QString &cuerpo, const QStringList &adjuntos = {},
                     const QStringList &destinatarios = {});

// The entries waiting, oldest first.
QList<EntradaColaCorreo> CorreosEnCola(App &app);

// Takes one waiting entry and its attachments out of the queue unsent (an
// id that names no entry changes nothing).
void QuitaCorreoEnCola(App &app, const QString &id);

// The SMTP account of this till: server, user and authentication from the
// global settings MAIL_SERVI, MAIL_USER and MAIL_TIPO_AUTO; the password,
// the protection ("STARTTLS", "TLS" or "NINGUNA"), the trusted-certificate
// file, the time limit and the sender address when the user name is none
// from the machine settings, section [Correo] (Clave, Seguridad, FicheroCa,
// Segundos, Remitente). A password still kept in the
// clear in MAIL_CLAVE moves to the machine settings and leaves the table.
AjustesSmtp CuentaSmtp(App &app);

// MAIL_SERVI names a server: the till sends its mail itself.
bool CorreoSmtpConfigurado(App &app);

// The till has a way to send mail: its SMTP server (MAIL_SERVI), or the
// outbox folder (EnvioEmailCarpeta with a CarpetaEmail).
bool HayFormaEnvioCorreo(App &app);

// Sends one message at once, outside the queue: through the SMTP server
// when one is configured, otherwise into the outbox folder as the queue
// would hand it over. Nothing of it is kept when it fails; only a real
// send logs "Email <subject> enviado". Without a way to send the reason is
// "No hay forma de envío de correo". Never throws.
ResultadoSmtp EnviaMensajeCorreo(App &app, const MensajeCorreo &mensaje);

// Sends one queued entry: true when it went out (and left the queue). On a
// temporary failure the entry stays, with its attempts, the reason and the
// time of its next automatic try; the day log gets "Email <subject> Fallo
// <reason>". A permanent refusal (ResultadoSmtp::permanente), or the last
// of kIntentosCorreo tries, moves the entry to CarpetaCorreoRechazado and
// logs "Email <subject> rechazado <reason>". Only a real send logs
// "Email <subject> enviado". Without SMTP and without the outbox folder
// nothing happens and the entry waits ("No hay forma de envío de correo").
ResultadoSmtp EnviaCorreoEnCola(App &app, const QString &id);

// Sends every entry waiting, oldest first; the number that went out.
// With `soloVencidos` (the queue's own timer) an entry is tried only once
// its wait is over. The refusals met are told on the screen.
int EnviaColaCorreo(App &app, bool soloVencidos = false);

// The one way a mail leaves the till: queued (as EncolaCorreo) and tried at
// once, then the user told what became of it: `hecho` (a self-closing
// notice) once the server took it or the outbox holds it; "El email
// <subject> queda pendiente de envío: <reason>" while it waits; "El
// servidor de correo rechaza el email <subject>: <reason>" when the server
// refused it for good ("El email <subject> no se puede enviar: <reason>"
// for a bad address or the last of its tries). Without a queue entry (it could not be written) the notice
// "No se ha podido guardar el email <subject>". With an empty `hecho`
// nothing is said on success.
ResultadoSmtp EnviaCorreo(App &app, const QString &asunto, const QString &cuerpo, const QStringList &adjuntos,
                          const QStringList &destinatarios, const QString &hecho);

// The notice for the outcome of one send, as EnviaCorreo tells it.
void AvisaEnvioCorreo(App &app, const QString &asunto, const ResultadoSmtp &r, const QString &hecho);

} // namespace tpv
