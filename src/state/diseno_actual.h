#pragma once

namespace tpv {

// Measures of the print design loaded last by the layout loader (columns of
// the design row; all 0 when the design has no row).
// Reached through app.state<DisenoActual>().
struct DisenoActual {
    double CabeceraAlto = 0;
    double CuerpoAlto = 0;
    double PieAlto = 0;
};

} // namespace tpv
