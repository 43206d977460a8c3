#pragma once

#include <QByteArray>
#include <QString>

namespace tpv {

// Files holding customer data (exports, the e-mail outbox, receipt data)
// are readable by their owner only (0600, as the settings are) and written
// whole: the new content goes to a temporary file beside the target, which
// then takes the target's place, so a reader (the mail program, a
// companion) never finds one half written.

// Writes `datos` as the whole file; false (with `error`) when it could not
// be written, the file then left as it was.
bool EscribeFicheroPrivado(const QString &ruta, const QByteArray &datos, QString *error = nullptr);
// Adds `datos` at the end of the file (made when missing), the same way.
bool AnadeFicheroPrivado(const QString &ruta, const QByteArray &datos, QString *error = nullptr);

} // namespace tpv
