#pragma once

#include <QString>

namespace tpv {

// The totals the sales screen shows the customer: its total label LblTotal
// the big total button FpbTotal that covers the sales area after a
// payment, and the occupancy label LblOcupacion. The sales screen keeps these in step with its controls.
// Reached through app.state<TotalesPantallaVentas>().
struct TotalesPantallaVentas {
    QString LblTotal;              // caption of the total label
    bool FpbTotalVisible = false;  // the big total button is shown
    QString FpbTotal;              // its caption (one or two lines, CR between)
    QString LblOcupacion;          // the occupancy caption; empty when hidden
};

} // namespace tpv
