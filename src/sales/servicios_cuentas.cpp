/*
 * Joins the customers' accounts and the parked orders to the cash machine, the pinpad and the
 * printers. Two local classes implement the abstract services and pass each call on, with its own
 * App, to the payment and printing functions; they hold no data of their own. Callers reach them
 * through the service registry once RegistraServiciosCuentas has run.
 */
#include "sales/servicios_cuentas.h"

#include "core/app.h"
#include "core/servicios.h"
#include "customers/acciones_cuentas_clientes.h"
#include "documents/opciones.h"
#include "orders/cobro_cajon_pedidos.h"
#include "payment/cobro_cajon.h"
#include "payment/pago_cajon.h"
#include "payment/pinpad_tarjeta.h"
#include "printing/comprobante_pago.h"
#include "state/ajustes_impresoras.h"

namespace tpv {

namespace {

class CuentasClientesVentas final : public AccionesCuentasClientes
{
public:
    bool CobraCajon(App &app, const QString &importe, const QString &referencia) override
    {
        QString entregado, cambio;
        // With no function set in CobraVentaCajon the answer is false and nothing is charged. The
        // amounts handed in and given back land in two local strings and end with the call.
        const auto &cobra = app.state<EnlaceCajonCobro>().CobraVentaCajon;
        return cobra && cobra(app, importe, referencia, entregado, cambio);
    }

    void DevuelveCajon(App &app, Centimos importe) override { DevuelvePagoCajon(app, importe, importe); }

    bool EnviaCobroCajon(App &app, const QString &importe, const QString &documento) override
    {
        return CrearFicheroPagoCashDro(app, importe, documento);
    }

    bool EnviaImportePinpad(App &app, const QString &importe, const QString &documento) override
    {
        // The tpv:: prefix is needed: a plain EnviaImportePinpad would find this member first and
        // call itself without end.
        return tpv::EnviaImportePinpad(app, importe, documento);
    }

    void ImprimeComprobante(App &app, const QString &documento, const QString &importe, const QString &formaPago,
                            const QString &nombre, const QString &nombrePagina) override
    {
        ImprimeComprobantePago(app, documento, importe, formaPago, nombre, nombrePagina);
    }

    void ImprimeDocumento(App &app, const QString &documento) override
    {
        // The printer is read at each call, so a change of ImpresoraFactura applies from the next
        // document.
        ImprimeFacturaImpresora(app, documento, app.state<AjustesImpresoras>().ImpresoraFactura);
    }
};

class CobroPedidosVentas final : public CobroCajonPedidos
{
public:
    bool CobraPedidos(App &app, const QString &importe, const QString &descripcion,
                      const std::function<void()> &enviado) override
    {
        return CrearFicheroPagoPedidosCashDro(app, importe, descripcion, enviado);
    }
};

} // namespace

void RegistraServiciosCuentas(App &app)
{
    RegistraServicio<AccionesCuentasClientes>(app, std::make_shared<CuentasClientesVentas>());
    RegistraServicio<CobroCajonPedidos>(app, std::make_shared<CobroPedidosVentas>());
}

} // namespace tpv
