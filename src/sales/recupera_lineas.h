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

// The customer-orders key's bringing back of a stored document: every line
// of the document of that code (open or closed period) goes into the open
// table as RecuperaLineasDocumento adds it. Answers how many lines were
// added; 0 for a code that is no stored document.
int TraeLineasMarcadas(App &app, const QString &documento);

} // namespace tpv
