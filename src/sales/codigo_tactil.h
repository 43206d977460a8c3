#pragma once

#include "sales/catalogo_panel.h"

#include <QString>

namespace tpv {

class App;

// The touch lookup's entry points, as the code box, the article buttons and
// the reader use them.
//
// For now they lean on the keyboard lookup (VerificaCodigo): the article is
// read again from the database by its code and added by its type letter as
// that lookup does; scale labels are not read yet.

// The article record for a code: trims the code (the caller's text too)
// and fills the record from the article whose code, or sellable barcode,
// it is (the code wins). Codigo is empty when nothing matched. Throws
// db::DbError when the articles cannot be read.
ArticuloBoton VerificaEtiquetaPeso(App &app, QString &codigo);

// Adds the article of the record to the open table as lines of its type.
// Nothing for a record without a code.
void VerificaCodigoTactil(App &app, ArticuloBoton &articulo);

} // namespace tpv
