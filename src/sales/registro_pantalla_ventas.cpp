// Registers the sales screen as the one the login opens.
#include "sales/frm_ventas_tactil_super.h"
#include "state/apertura_pantalla_ventas.h"

namespace tpv {

namespace {

QWidget *creaPantallaVentas(App &app) { return new FrmVentasTactilSuper(app); }

[[maybe_unused]] const bool kRegistrada = (CreadorPantallaVentas() = &creaPantallaVentas, true);

} // namespace

} // namespace tpv
