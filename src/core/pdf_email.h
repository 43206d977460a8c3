#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tpv {

class App;

// The folder "pdfemail" of the program folder, where the till's PDF printer
// leaves the documents to be e-mailed.
QString CarpetaPdfEmail(App &app);

// A file counts as a PDF of that folder when the text after the first "."
// of its name (the whole name without one) is "PDF" in any case: so
// "Factura.PDF" does, "Factura.2025.pdf" and "Factura" do not.
bool EsFicheroPdfEmail(const QString &nombre);

// Deletes every PDF (EsFicheroPdfEmail) lying in CarpetaPdfEmail; other
// files and subfolders stay. A missing folder or a file that cannot be
// deleted ends it quietly. Called when the hand-over window opens and when
// an operator cancels a PDF mail still waiting.
void borraTodosPdf(App &app);

// Before a new e-mail is asked for: a PDF mail of an earlier document still
// waiting (EmailDocumento::EmailCliente) is told with its addresses and the
// operator asked whether to cancel it; yes forgets it and deletes the PDFs
// waiting. A screen that also mails by the queue passes the addresses of
// its mails still queued (`enCola`): they are told in the same notice and
// `cancela` drops them on the same yes. False when the operator keeps
// waiting (nothing new is asked).
bool AtiendeEmailPendiente(App &app, const QStringList &enCola = {}, const std::function<void()> &cancela = {});

} // namespace tpv
