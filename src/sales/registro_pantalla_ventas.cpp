// Registers the sales screen as the one the login opens, and the QR payment
// intake the start-up loads.
#include "sales/registro_pantalla_ventas.h"

#include "core/servicios.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/frm_cajon_zapper_auto.h"
#include "state/apertura_pantalla_ventas.h"
#include "state/intake_pagos_qr.h"

namespace tpv {

namespace {

class AperturaVentas final : public AperturaPantallaVentas
{
public:
    QWidget *CreaPantallaVentas(App &app) override { return new FrmVentasTactilSuper(app); }
};

class IntakeQr final : public IntakePagosQr
{
public:
    void Muestra(App &app) override { MuestraIntakeZapper(app); }
};

} // namespace

void RegistraAperturaPantallaVentas(App &app)
{
    RegistraServicio<AperturaPantallaVentas>(app, std::make_shared<AperturaVentas>());
    RegistraServicio<IntakePagosQr>(app, std::make_shared<IntakeQr>());
}

} // namespace tpv
