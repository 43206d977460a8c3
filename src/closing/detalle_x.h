#pragma once

#include "closing/informe_x.h"

#include <QString>
#include <QStringList>

namespace tpv {

class App;

// The lines of the X report screen's detail panel: fixed-width texts shown
// in a fixed-pitch font. Only reads.

// The cash movements of the till's open period that put money in (entradas)
// or took it out, one line each: type, amount, responsible and time; the
// money put in ends with the cash collections of the period, when any.
QStringList LineasDetalleMovimientos(App &app, const QString &caja, bool entradas);

// The sales and tips of the till by counted payment method, as the model
// holds them, with their total line: heading, column titles, methods, total.
QStringList LineasVentasCaja(const ModeloX &m);

// The same listing for one operator of the till: the operator's sales by
// method (each part of a document counts for its own method) beside the
// tips of the whole till.
QStringList LineasVentasOperador(App &app, const ModeloX &m, const QString &operador, const QString &nombre);

} // namespace tpv
