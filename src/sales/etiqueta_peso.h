#pragma once

#include "sales/codigo_tactil.h"

#include <QString>

namespace tpv {

class App;

// Scale labels and the code lookup of the code box.
//
// A label is a text of 13 characters or more whose first two are one of the
// label prefixes CodigoBarrArti, CodigoBarrDept or CodigoBarrAlba ("24",
// "20", "26"); characters 3 to 7 are the article code (the article's
// Codigo written with five digits) and 8 to 12 a value. For an article with
// a first price the value is a weight: grams for an article sold by weight
// (its quantity is value / 1000), else a count; otherwise it is a price in
// hundredths and the quantity 1. Characters after the twelfth (the check
// digit) are not read.

// The article record for the text (trimmed, also in the caller's variable).
// A label fills the record with every tariff price equal to the article's
// first price (weight label) or to the price read (price label), nothing
// asked (not sold by weight, no quantity stop), and sets the quantity box
// txtCantidad (three decimals for a weight). A label whose value is no
// number shows "La etiqueta no tiene un peso correcto" (or "La etiqueta no
// tiene  un precio correcto") as a timed message and the text is looked up
// as a code. Any other text is looked up as a code: the article whose Codigo
// is the text, or one of whose six barcodes is the text; a text of digits
// also finds a barcode that is the same number with other leading zeros
// (never an empty or "0" barcode). An article whose code is the text wins
// over one whose barcode is; otherwise the first in family and description
// order. The quantity box is not touched then. The record is empty (Codigo
// "") when nothing matched. Reads MaestroArticulos as it is now, so an
// article created a moment ago is found. Throws db::DbError.
DatosArticulo VerificaEtiquetaPeso(App &app, QString &codigo);

// An article whose code written with five digits is `codigo5` exists and
// has a first price other than 0.
bool ArticuloConPrecio(App &app, const QString &codigo5);
// An article whose code written with five digits is `codigo5` exists and is
// sold by weight (VendidoAlPeso).
bool EsArticuloPeso(App &app, const QString &codigo5);

} // namespace tpv
