#pragma once

#include "core/totales_documento.h"

#include <QList>

namespace tpv {

// One document line as the VAT breakdown reads it.
struct LineaDesgloseTbai {
    Centimos importe = 0;         // the line amount (numerico)
    double tipoIva = 0;           // VAT rate in percent
    double tipoRecargo = 0;       // equivalence-surcharge rate
    Centimos recargoImporte = 0;  // equivalence-surcharge amount
};

// One row of the breakdown: a VAT rate and a surcharge rate, its amounts in
// cents.
struct TipoIvaTbai {
    double tipo = 0;
    Centimos base = 0;
    Centimos cuota = 0;
    Centimos total = 0;
    Centimos recargoImporte = 0;
    double tipoRecargo = 0;  // 0: the row's lines pay no surcharge
};

// The breakdown of a group of document lines as CalculaTotales, the one
// totals calculation, groups them: one row per VAT rate and surcharge rate
// the lines carry (an article may pay a surcharge rate of its own), by
// ascending VAT rate, the surcharge rates of one VAT rate in the order its
// lines show them. `tiposCatalogo` are the catalogue's rates; a rate a line
// carries and the catalogue no longer has gets its row all the same. Base
// and VAT are the calculation's, over the lines' amounts without their
// surcharge (with prices including VAT the stored amount holds it); each
// row's surcharge is the sum of its lines' stored shares, so the record
// adds up to the stored document, and its total is base + VAT + surcharge.
// The TicketBAI record writes its breakdown from it.
QList<TipoIvaTbai> CalculaDesgloseIvaTicketBai(bool ivaIncluido, const QList<LineaDesgloseTbai> &lineas,
                                               const QList<double> &tiposCatalogo);

} // namespace tpv
