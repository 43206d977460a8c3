#pragma once

#include "core/matriz_lineas.h"

namespace tpv {

class App;

// Which key opened the line editor: a press on the order grid or the
// modify-line key. They reset and copy a few fields differently.
enum class LanzamientoEditor { PulsacionGrid, TeclaModificar };

// The first position of the course in PlatosMenuElegidos whose Codigo is
// empty (201 when all 200 hold one). A course of 0 is taken, and left for
// the caller, as 1. A course outside 1 to 200 writes "UltimoLibre" and the
// error to the day log and answers 201.
short UltimoLibre(App &app, short &curso);

// Resets the four arrays and copies the set-menu components that follow
// line h of LineasTicket (the run of "P" and "W" lines after it) into
// PlatosMenuLinea, PlatosMenuLista and PlatosMenuElegidos. Lines are grouped
// by runs of equal Grupo text; course 0 is filed as course 1. A Grupo that
// is not a number, or a course, position or list index outside the arrays,
// throws ErrorPrograma and leaves the entries written so far.
void PreparaComponentesMenu(App &app, int h, LanzamientoEditor lanzamiento);

// The same for a fast-food head line: resets PlatosMenuLinea and
// PlatosMenuCarta and fills PlatosMenuLinea only.
void PreparaComponentesFastFood(App &app, int h, LanzamientoEditor lanzamiento);

} // namespace tpv
