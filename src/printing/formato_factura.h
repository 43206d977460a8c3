#pragma once

namespace tpv {

// Measures of the invoice layout loaded at start-up (CargaFormatoFactura,
// from DimensionFactura). Reached through app.state<FormatoFactura>().
struct FormatoFactura {
    // Footer height of the layout: kitchen and office slips feed that many
    // blank lines (rounded) before their final feed.
    double PieAltoFactura = 0;
};

} // namespace tpv
