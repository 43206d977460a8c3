#pragma once

#include <QString>

namespace tpv {

class App;

// Talking to the automatic cash machine's companion program through its
// exchange folders (CajonRuta for orders, CajonRutaResult for answers).

// The local folder of a cash-machine folder setting: '\' becomes '/', a
// Windows drive ("C:\CASH") stands under the drive-root folder
// (RaizUnidad), a relative path under the program folder. Ends with '/'.
QString CarpetaCajon(App &app, const QString &ruta);

// Moves every file of the exchange folder, then of the answer folder, into
// the folder "seg_CAJON" of the program folder (made when missing), so a
// restarted companion program finds no stale order or answer. A file of
// the same name there is replaced. A file that cannot be moved stays and
// the next one follows; never throws.
void VaciaCarpetasCajon(App &app);

// Tells the companion program to quit: writes the line "1" to the order
// file of command "X" in the exchange folder (appending when the file
// exists). For machine types "3" to "9" the file is "_xpoxcagX.txt" and the
// prefix becomes "_xpoxcag"; for type "2" it is prefix + "X.txt"; nothing
// is written for type "1". Returns 0, or -1 when the file cannot be
// written. Never throws.
int CierraProgramaCajon(App &app, QString &prefijo);

} // namespace tpv
