#pragma once

#include <QString>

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

} // namespace tpv
