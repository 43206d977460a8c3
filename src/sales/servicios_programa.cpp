#include "sales/servicios_programa.h"

#include "kitchen/envio_cocina.h"
#include "printing/comprobante_bono.h"
#include "printing/listado_impreso.h"
#include "sales/acciones_reservas_ventas.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/refresca_pantalla_ventas.h"
#include "ui/frm_cambia_cantidad.h"

namespace tpv {

void RegistraServiciosPrograma(App &app)
{
    RegistraServiciosVentas(app);
    InstalaAccionesReservas(app);
    InstalaCompletaArticulosBuscados(app);
    RegistraAccionesVentaCocina(app);
    RegistraEsperaEnvioCocina(app);
    InstalaImpresionListados(app);
    InstalaImpresionBonos(app);
    RegistraPesoEnTeclado(app);
}

} // namespace tpv
