#pragma once

namespace tpv {

// What the sales screen FrmVentasTactilSuper shows that the dialogs opened
// over it read when they load. The sales screen keeps these in step with its
// displays. Reached through app.state<EstadoPantallaVentas>().
struct EstadoPantallaVentas {
    // Its weight display Label7 is shown: a scale is in use.
    bool Label7Visible = false;
    // Its total LblTotal is underlined: the open table's service place
    // shows prices without tax.
    bool LblTotalSubrayado = false;
};

} // namespace tpv
