// Registers the sales screen as the one the login opens.
#include "sales/registro_pantalla_ventas.h"

#include "core/servicios.h"
#include "sales/frm_ventas_tactil_super.h"
#include "state/apertura_pantalla_ventas.h"

namespace tpv {

namespace {

class AperturaVentas final : public AperturaPantallaVentas
{
public:
    QWidget *CreaPantallaVentas(App &app) override { return new FrmVentasTactilSuper(app); }
};

} // namespace

void RegistraAperturaPantallaVentas(App &app)
{
    RegistraServicio<AperturaPantallaVentas>(app, std::make_shared<AperturaVentas>());
}

} // namespace tpv
