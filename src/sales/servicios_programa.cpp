/*
 * Wires the program's services together in two steps: first the names of the services that must
 * exist are entered in the registry's Esperados list, then the implementations are registered or
 * installed. Most of that work is done by functions of other folders, called one after the other;
 * the customer confirmation is implemented here, as a dialog behind the ConfirmacionClienteVenta
 * interface. Both steps work on the state kept in the App they are given.
 */
#include "sales/servicios_programa.h"

#include "backoffice/acciones_presupuestos.h"
#include "backoffice/constructores_presupuesto.h"
#include "catalogue/acciones_menus.h"
#include "catalogue/aviso_servidor_articulos.h"
#include "core/servicios.h"
#include "customers/acciones_cuentas_clientes.h"
#include "documents/acciones_opciones.h"
#include "documents/frm_tipo.h"
#include "documents/frm_ver_documento.h"
#include "documents/presupuestos_opciones.h"
#include "kitchen/envio_cocina.h"
#include "orders/cobro_cajon_pedidos.h"
#include "orders/frm_mensaje_cliente_seleccionado.h"
#include "payment/eleccion_tipo_documento.h"
#include "payment/frm_cajon_opos.h"
#include "payment/visor_documentos.h"
#include "printing/comprobante_bono.h"
#include "printing/listado_impreso.h"
#include "sales/acciones_menus_ventas.h"
#include "sales/acciones_reservas_ventas.h"
#include "sales/aviso_servidor_articulos_ventas.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/refresca_pantalla_ventas.h"
#include "sales/registro_pantalla_ventas.h"
#include "sales/servicios_cuentas.h"
#include "ui/frm_cambia_cantidad.h"

namespace tpv {

void EsperaServiciosCarpetas(App &app)
{
    // The list is emptied first, so a second run does not enter the names twice; whatever was
    // entered in Esperados before this call is lost.
    auto &esperados = app.state<RegistroServicios>().Esperados;
    esperados.clear();
    EsperaServicio<ConstructoresPresupuesto>(app, "ConstructoresPresupuesto");
    EsperaServicio<AccionesPresupuestos>(app, "AccionesPresupuestos");
    EsperaServicio<AccionesMenus>(app, "AccionesMenus");
    EsperaServicio<AvisoServidorArticulos>(app, "AvisoServidorArticulos");
    EsperaServicio<AccionesCuentasClientes>(app, "AccionesCuentasClientes");
    EsperaServicio<CobroCajonPedidos>(app, "CobroCajonPedidos");
    EsperaServicio<VisorDocumentos>(app, "VisorDocumentos");
    EsperaServicio<EleccionTipoDocumento>(app, "EleccionTipoDocumento");
    EsperaServicio<ConfirmacionClienteVenta>(app, "ConfirmacionClienteVenta");
}

namespace {

// The options' customer confirmed on the order desk's customer screen.
class ConfirmacionClientePedidos final : public ConfirmacionClienteVenta
{
public:
    bool Confirma(App &app, QWidget *parent) override
    {
        // The dialog lives only for this call and its answer is read as soon as show returns, so
        // show has to last until the operator has answered.
        FrmMensajeClienteSeleccionado dialogo(app, parent);
        app.dialogs().show(dialogo);
        return dialogo.Resultado();
    }
};

} // namespace

void RegistraServiciosPrograma(App &app)
{
    // Comes first because it empties Esperados: run after the registrations, it would wipe any
    // name they had entered there.
    EsperaServiciosCarpetas(app);
    RegistraServiciosVentas(app);
    RegistraAperturaPantallaVentas(app);
    InstalaAccionesReservas(app);
    InstalaCompletaArticulosBuscados(app);
    RegistraAccionesVentaCocina(app);
    RegistraEsperaEnvioCocina(app);
    InstalaImpresionListados(app);
    InstalaImpresionBonos(app);
    RegistraPesoEnTeclado(app);
    InstalaCajonOpos(app);
    RegistraAccionesPresupuestos(app);
    RegistraAccionesMenus(app);
    RegistraAvisoServidorArticulos(app);
    RegistraServiciosCuentas(app);
    RegistraVisorDocumentos(app);
    RegistraEleccionTipoDocumento(app);
    // A service named in EsperaServiciosCarpetas needs its registration in this function too; a
    // new one is added in both places.
    RegistraServicio<ConfirmacionClienteVenta>(app, std::make_shared<ConfirmacionClientePedidos>());
}

} // namespace tpv
