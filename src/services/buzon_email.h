#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;

// The e-mail outbox: reports are handed to the mailing companion program as
// text files dropped into the outbox folder (CarpetaEmail), and, with
// ConTelegram, into the program folder's "Telegram/Envio". The companion
// programs send them and remove them; the till only writes.

// Writes the report lines (element 0 of the buffer is not written) as
// "<asunto>.txt" in the folder, appending when the file exists. A non-empty
// suffix goes after "#" in the name; "/" becomes "-", ":" and "\" become "_"
// in the name (the caller's subject is changed), so a name never leaves the
// folder. With conCabecera the file first gets the report header lines of
// the shared settings that are not empty. The Telegram copy of a new file
// starts with the subject. Only while EnvioEmailCarpeta or ConTelegram is
// on. A failure is logged ("No se puede enviar a la carpeta email") and
// answered false; never throws.
bool EnviaListadoEmail(App &app, bool conCabecera, QString &asunto, const QString &carpeta, const QString &sufijo,
                       const QStringList &lineas);

// The outbox is in use on this till (EnvioEmailCarpeta or ConTelegram).
bool BuzonEmailActivo(App &app);

} // namespace tpv
