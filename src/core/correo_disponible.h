#pragma once

class QString;

namespace tpv {

class App;

// The global setting MAIL_SERVI names an SMTP server: the till sends its
// own mail. False when the setting is missing, blank or cannot be read.
bool ServidorCorreoConfigurado(App &app);

// The till can mail a document or a budget as PDF: it sends its own mail
// (MAIL_SERVI), the outbox folder is on (EnvioEmailCarpeta), or an outside
// PDF printer for mail is named (local setting IMPRESORAFACTURA_PDF). The
// payment and budget screens and the copy chooser show their "Email"
// keys then.
bool EnvioDocumentosEmailDisponible(App &app);

} // namespace tpv
