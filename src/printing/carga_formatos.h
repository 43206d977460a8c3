#pragma once

namespace tpv {

class App;

// Start-up loaders of the print layouts (app.state<FormatoFactura>()), each
// by the layout number of the till's local settings. A layout without a
// dimension row gets one (zero paper width and heights) and loads its fields
// as usual. A loader that fails tells the user ("Error al Inicializar el
// Formato factura." and its sisters, then the reason) and keeps what it had
// read; the other layouts still load. A lost link to the database is not
// told here: it reaches the caller, whose load retries and tells it once.

// The invoice format (NumeroFormatoFactura); then, in this order, the Z
// report, the e-mail PDF and the ticket-size layouts.
void CargaFormatoFactura(App &app);
void CargaFormatoZeta(App &app);
void CargaFormatoFacturaEmail(App &app);
void CargaFormatoTicket(App &app);

// First row (cm) of the Z report layout's header data fields; 999 when it
// has none.
double DamePrimeraFilaCabecera(App &app);
// Leftmost column (cm) of the quantity and description fields of the Z
// report layout's body; 1 when it has none.
double DamePrimeraColumnaLineas(App &app);

} // namespace tpv
