#pragma once

#include "state/linea_ticket.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>

namespace tpv {

class App;

// The preparation listing: how much of each product the orders of the open
// period ask for.

// Folds equal lines (index 0 is not a line) into one, in the order of the
// first line of each group: same description, article code and course
// group (exact text), same qualifiers and kitchen flag. The folded line sums
// quantity and amount, joins the line numbers with "#" and carries the
// other fields of the last line that joined it. Lines of kind "M", "P", "F"
// or "W" take no later line. A lone line with no course group gets "0";
// only the fields that take part are kept.
QList<LineaTicket> AgrupaLineasPreparacion(const QList<LineaTicket> &lineas);

// The lines of the open budgets of the days (with `conPresupuestos`; a
// line's remark in square brackets after its product), then those of every
// order of the open period (documents paid "PED"), folded, as a listing for the print preview (index 0 unused): the heading
// with `ahora` and the day or the range of days asked, then one entry per
// product with its quantity right-aligned in 5; 5 x n + 18 entries in all.
QStringList ListadoPreparacion(App &app, const QDate &desde, const QDate &hasta, const QDateTime &ahora,
                               bool conPresupuestos = false);

// Builds the listing and shows it in the print preview, modally.
void GeneraListadoPreparacion(App &app, const QDate &desde, const QDate &hasta, QWidget *parent = nullptr,
                              bool conPresupuestos = false);

} // namespace tpv
