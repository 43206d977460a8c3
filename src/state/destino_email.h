#pragma once

#include <QString>

namespace tpv {

// Where the e-mail screen sends. Reached through app.state<DestinoEmail>().
struct DestinoEmail {
    // The address of its mails: MAIL_DESTINATARIO, read at start-up; an
    // address typed for a listing replaces it until the program ends.
    QString EmailDestinatario;
    // The mail account's POP3 server (MAIL_POP3); the till only sends.
    QString MailPop3;
};

} // namespace tpv
