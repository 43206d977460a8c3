#pragma once

#include "closing/cierre_z.h"
#include "closing/informe_x.h"

#include <QString>
#include <QStringList>

namespace tpv {

class App;

// The lines of the X report screen's detail panel: fixed-width texts shown
// in a fixed-pitch font. Only reads.

// The cash movements of the till's open period that put money in (entradas)
// or took it out, one line each: type, amount, responsible and time; the
// money put in ends with the cash collections of the period, when any
// (labelled "contado", or "efectivo" on the Z screen). The till "T" stands
// for every till, without the collections.
QStringList LineasDetalleMovimientos(App &app, const QString &caja, bool entradas, bool efectivo = false);

// The sales and tips of a till by counted payment method under its name,
// with the total line; every till in turn for "T".
QStringList LineasVentasFormasPago(App &app, const QString &caja, const QString &nombre);

// The commissions paid from the till, one line per operator with one.
QStringList LineasComisiones(const QList<ComisionOperador> &comisiones);

// The sales and tips of the till by counted payment method, as the model
// holds them, with their total line: heading, column titles, methods, total.
QStringList LineasVentasCaja(const ModeloX &m);

// The same listing for one operator of the till: the operator's sales by
// method (each part of a document counts for its own method) beside the
// tips of the whole till.
QStringList LineasVentasOperador(App &app, const ModeloX &m, const QString &operador, const QString &nombre);

} // namespace tpv
