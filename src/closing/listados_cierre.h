#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;

// The listings the closing reports carry or show: the cash movements of a
// till's open period and its sales by family. Only read.

// "Listado movimientos de Caja": the money put in, then the money taken out
// of the till in its open period, by date and time, each with its type,
// date, time, amount and the responsible's note, and each block's total.
// With a width the lines are composed in columns for the receipt printer;
// with 0 they are plain text.
QStringList ListadoMovimientosCaja(App &app, const QString &caja, int ancho = 0);

// "Listado Ventas por familias ": the open period's sales of the families
// shown in closings, of one till or of every till ("T"); a family broken
// down by article lists its articles and its total, any other gets one
// line. Blind: quantities and descriptions only, no amounts or totals.
QStringList ListadoVentasFamilias(App &app, const QString &caja, bool ciega);

// "Listado Ventas sin cierre de las familias seleccionadas": the sales by
// family the Z report prints, of the lines recorded under each family's own
// code (40 columns, with the family totals and the grand total).
QStringList ListadoVentasFamiliasSeleccionadas(App &app, const QString &caja);

// The same sales by family as a block of a report (47 columns, no title,
// no grand total). Empty when no family sold anything.
QStringList VentasFamiliasZeta(App &app, const QString &caja);

} // namespace tpv
