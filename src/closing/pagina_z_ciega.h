#pragma once

#include "closing/cierre_z_ciega.h"

#include <QString>

namespace tpv {

class App;
class SuperficiePagina;

// The blind closing's summary drawn as one page, for a receipt printer that
// is a system printer and no ticket printer: "Courier New", the title in 12
// points bold at 2 cm from the left and 0.5 cm from the top, every other
// line in 9 points at the left column of the lines layout, 0.3 cm apart
// from 1.5 cm down; bold up to "Cuadre Caja".
void DibujaZetaCiegaPagina(App &app, SuperficiePagina &pagina, const DatosCierreCiego &d,
                           const ResultadoCierreCiego &r);

// Draws the page on the installed printer named PuertoTicket (any letter
// case), else on the program's current printer. False, with the reason,
// when the document could not be started or ended.
bool ImprimeZetaCiegaPagina(App &app, const DatosCierreCiego &d, const ResultadoCierreCiego &r, QString &error);

} // namespace tpv
