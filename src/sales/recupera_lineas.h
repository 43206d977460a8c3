#pragma once

#include "core/documentos_venta.h"

#include <QList>

namespace tpv {

class App;

// Copies the lines of a stored document into the open table (MesaActual)
// as new lines, each looked up again by its code (or barcode) and added as
// a line typed by hand would be, at the document's unit price; the stored
// document is not touched. A set-menu dish ("P") or component ("W") line
// keeps its letter. An article that no longer exists is told ("Ya
// No existe ese producto") and skipped. Answers how many lines were added.
int RecuperaLineasDocumento(App &app, const QList<LineaVenta> &lineas);

// The lines chosen from a budget or a stored document (those marked on the
// transfer screen, or all of a budget taken whole) go into the open table as
// RecuperaLineasDocumento adds them. Answers how many lines were added.
int TraeLineasMarcadas(App &app, const QList<LineaVenta> &marcadas);

} // namespace tpv
