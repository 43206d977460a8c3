#pragma once

#include <QString>

namespace tpv {

class App;

// The set-menu change of the line editor ("Modifica Menu"): the dishes of
// the edited set-menu head line (PlatosMenuElegidos, filled when the editor
// opened) are chosen again on FrmMenus; then, in one transaction, the head
// line and its old dishes are replaced by the head line and the chosen
// dishes (GrabaMenuLinea). A kept dish keeps its sent flag; a dish that had
// been sent to its preparation place and is no longer chosen is recorded in
// Anulaciones. The table's row lock a sale takes is taken first, and the
// old lines go only while the head holds the quantity and amount read
// before the menu screen and each dish is still there: a menu another till
// charged, parked or changed meanwhile is not written again, and the
// operator is told. A cancelled choice changes nothing. True when the menu was
// rewritten. The course assignment (CursoActual) is left as it was.
bool ModificaMenuLinea(App &app);

// Pvp10 of the article; 0 when there is no such article.
double DamePvp10Articulo(App &app, const QString &codigo);

// The course change of the line editor: writes the course into the line
// and, for a fast-food head line, into its component lines (the linked
// lines on the server, the editor's PlatosMenuLinea on either engine), in
// one transaction. Answers how many lines changed.
int CambiaCursoLinea(App &app, const QString &grupo);

} // namespace tpv
