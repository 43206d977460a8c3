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

// One VAT rate's breakdown, its amounts in cents.
struct TipoIvaTbai {
    double tipo = 0;
    Centimos base = 0;
    Centimos cuota = 0;
    Centimos total = 0;
    Centimos recargoImporte = 0;
    double tipoRecargo = 0;  // the surcharge rate of the rate's last line
};

// The breakdown per VAT rate of a group of document lines. `tipos` holds the
// catalogue's rates, in order; every other field is recomputed. A rate that
// a line carries and the catalogue no longer has gets an entry of its own at
// the end, so every line counts. With prices including VAT, each rate's
// surcharge is taken out, the base rounded once from the sum and the VAT is
// the difference (base + VAT = amounts less surcharge, to the cent), then the
// surcharge goes back into the total; with net prices the base is the sum of
// the amounts, the VAT is rounded from it and the surcharge goes on top (it
// is no part of the taxable base). The TicketBAI record writes its breakdown
// from it.
void CalculaDesgloseIvaTicketBai(bool ivaIncluido, const QList<LineaDesgloseTbai> &lineas, QList<TipoIvaTbai> &tipos);

} // namespace tpv
