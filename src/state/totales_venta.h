#pragma once

#include "state/catalogo_cobros.h"

namespace tpv {

// The totals of the current document: Base is the sale's base (BaseVenta),
// Cuota its VAT (IvaVentaImporte), Total the document total (TotalDocumento),
// BaseRecargo and CuotaRecargo the equivalence surcharge.
// Reached through app.state<EstadoTotalesVenta>().
struct EstadoTotalesVenta {
    GrupoIva TotalesVenta;
};

} // namespace tpv
