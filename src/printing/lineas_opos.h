#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;

// A listing built in report lines (LineasInforme, or the lines a screen
// built the same way) printed on a print-job printer as one job file for
// the receipt printer's job folder: the logo mark when ImprimeLogo, the
// till's header texts (DefinicionesTicket 0 to 5 shown) with `conCabecera`,
// each line as a centred element of size 3, the footer texts (6
// to 10 shown) with `conPie`, the cut. An error the print program left
// ("error.txt" in the result folder) is shown with the printer's name and
// nothing is written. False when nothing got through; a job that could
// not be written or handed over is told as "Fallo al Imprimir ," and the
// reason.
bool ImprimeLineasOpos(App &app, const QString &impresora, const QStringList &lineas, bool conCabecera, bool conPie);

} // namespace tpv
