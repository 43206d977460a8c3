#pragma once

#include <QString>

namespace tpv {

// The totals the sales screen shows the customer: its total label LblTotal
// and the big total button FpbTotal that covers the sales area after a
// payment. The sales screen keeps these in step with its controls.
// Reached through app.state<TotalesPantallaVentas>().
struct TotalesPantallaVentas {
    QString LblTotal;              // caption of the total label
    bool FpbTotalVisible = false;  // the big total button is shown
    QString FpbTotal;              // its caption (one or two lines, CR between)
};

} // namespace tpv
