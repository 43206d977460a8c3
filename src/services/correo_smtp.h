#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

// How the connection to the mail server is protected.
enum class SeguridadSmtp {
    StartTls,  // plain connection that must turn to TLS before anything else (port 587)
    Tls,       // TLS from the first byte (port 465)
    Ninguna,   // no TLS at all: only when the installation asks for it by name
};

// How the till proves who it is to the server.
enum class AutenticacionSmtp {
    Ninguna,
    Login,  // AUTH LOGIN
    Plain,  // AUTH PLAIN
};

// The account one mail is sent through.
struct AjustesSmtp {
    QString servidor;        // host name or address
    int puerto = 0;          // 0: 587 for StartTls and Ninguna, 465 for Tls
    SeguridadSmtp seguridad = SeguridadSmtp::StartTls;
    AutenticacionSmtp autenticacion = AutenticacionSmtp::Login;
    QString usuario;
    QString clave;           // never logged, never shown
    QString remitente;       // the From address; the user name when empty
    QString ficheroCa;       // certificates trusted besides the system's (a PEM file)
    int segundosConexion = 15;  // time allowed to reach the server
    int segundosTotal = 60;     // time allowed for the whole send
};

// One mail: its subject, its plain-text body, the files it carries and its
// own recipients.
struct MensajeCorreo {
    QString asunto;
    QString cuerpo;
    QStringList adjuntos;       // paths of the files attached
    QStringList destinatarios;  // each an address
};

struct ResultadoSmtp {
    bool enviado = false;
    // The message itself can never go as it stands: the server refused it
    // for good (a 5xx answer to its sender, a recipient or its content), or
    // an address of it is not one. A refused login, an unreachable or busy
    // server (4xx) are not: the message may go later.
    bool permanente = false;
    int codigo = 0;  // the server's last answer code, 0 when none came
    QString error;   // why it was not sent, in words a user can read
};

// The authentication type given by MAIL_TIPO_AUTO: "1" none, "2" AUTH PLAIN,
// "0", "3" and any other text AUTH LOGIN.
AutenticacionSmtp AutenticacionDeTipo(const QString &tipo);

// "TLS", "STARTTLS" (and empty) and "NINGUNA", any case.
SeguridadSmtp SeguridadDeTexto(const QString &texto);

// The server and port of a MAIL_SERVI text: "host", "host:port" or
// "[v6-address]:port". The port is 0 when not given.
void PartesServidorSmtp(const QString &texto, QString &servidor, int &puerto);

// Sends the mail to the SMTP server of the account and waits for its answer
// (within the account's time limits). Without TLS, unless the account asks
// for none, nothing is sent. A mail without recipients, or with an address
// that ErrorDireccionCorreo refuses, is refused before any connection (for
// good). Never throws.
ResultadoSmtp EnviaCorreoSmtp(const AjustesSmtp &cuenta, const MensajeCorreo &mensaje);

} // namespace tpv
