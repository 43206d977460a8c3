// The sales screen's table-transfer key: lines of the current table move
// to another table chosen on the table chooser.
#include "sales/frm_ventas_tactil_super.h"

#include "access/llave_dallas.h"
#include "rights/clave_operacion.h"
#include "rights/operadores_huella.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "orders/frm_traspaso_mesa.h"
#include "orders/selector_mesa.h"
#include "orders/traspaso_mesa.h"
#include "sales/caja_codigo.h"
#include "sales/cambio_mesa.h"
#include "sales/teclas_cocina.h"
#include "orders/mesa_abierta.h"
#include "printing/visor_totales.h"
#include "state/ajustes_caja.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_filas_creadas.h"

namespace tpv {

namespace {

// A failed step of the transfer key goes to the day log as its error text
// followed by "Command2_click".
template<class F>
auto PasoTraspaso(App &app, F &&paso)
{
    auto r = AtrapaPaso(std::forward<F>(paso));
    if (!r)
        EscribeLog(app, r.registro() + QStringLiteral("Command2_click"));
    return r;
}

} // namespace

void FrmVentasTactilSuper::Command2_Click()
{
    auto &app = m_app;
    auto &venta = app.state<EstadoVenta>();
    const auto &caja = app.state<AjustesCaja>();
    // The orders slot is refused before anything is sent to the kitchen.
    if (venta.MesaActual == caja.PedidosMesa) {
        AvisoTemporal(app, QStringLiteral("Deshabilitado desde mesa pedidos"));
        return;
    }
    PasoTraspaso(app, [&] { EnvioAutococinaPantalla(app, *this); });
    if (GuardaLlaveDallas(app))
        return;
    // The tariff timer waits while the tables change hands, whichever way
    // the transfer ends.
    TmrTarifa->stop();
    PasoTraspaso(app, [&] {
        const QString operador = venta.CodigoOperadorActual;
        const QString derecho = QStringLiteral("TRAS_MESA");
        bool permitido = TienePermiso(app, operador, derecho);
        if (DebePedirClave(app, operador, derecho))
            permitido = PideClaveOperacion(app, operador, derecho, QStringLiteral("Permisos borrar traspaso mesa"));
        if (!permitido)
            return;
        MuestraFpbTotal(false);
        const QString origen = venta.MesaActual;
        if (DameLineasMesa(app, origen).isEmpty()) {
            Aviso(app, QStringLiteral("No hay nada que traspasar"));
            return;
        }
        ResultadoMesa elegida;
        {
            std::unique_ptr<FrmPlaning> selector = creaSelectorMesa();
            selector->ponTitulo(QStringLiteral("Seleccione la mesa destino del traspaso"));
            selector->seleccionaMesa(origen);
            app.dialogs().show(*selector);
            elegida = selector->Resultado();
        }
        QString destino = elegida.Mesa.trimmed();
        if (!elegida.conMesa() || destino.isEmpty())
            return;
        app.state<EstadoPantallaVentas>().MesaCambio = destino;
        EscribeLog(app, QStringLiteral("Pulsado traspaso de la ") + origen + QStringLiteral(" a la ") + destino);
        if (destino == origen) {
            Aviso(app, QStringLiteral("La mesa Destino y Origen es la misma"));
            return;
        }
        CambiaPvpTraspaso = false;
        if (app.state<ParametrosFilasCreadas>().TraspasoMesaPvp.compare(u"S", Qt::CaseInsensitive) == 0) {
            // A table or a place that cannot be read asks as if the tariffs
            // differed: the operator decides.
            const auto distintas = PasoTraspaso(app, [&] {
                const auto tarifaOrigen = TarifaLugarMesa(app, origen);
                const auto tarifaDestino = TarifaLugarMesa(app, destino);
                return !tarifaOrigen || !tarifaDestino || *tarifaOrigen != *tarifaDestino;
            });
            if (!distintas || distintas.valor())
                CambiaPvpTraspaso = Pregunta(app, QStringLiteral("Mesa con diferente Tarifa ") + QChar(13)
                                                      + QStringLiteral("¿Desea cambiar PVP?"));
        }
        const bool cambiarPvp = CambiaPvpTraspaso;
        FrmTraspasoMesa ventana(app, this);
        ventana.Origen = origen;
        ventana.CajaOrigen = caja.CajaDefecto;
        ventana.EstaImpresoOrigen = EstaImpresaMesa(app, origen);
        ventana.EstaImpresoDestino = EstaImpresaMesa(app, destino);
        ventana.CambiarPvpTraspaso = cambiarPvp;
        ventana.TipoDia = app.state<EstadoPantallaVentas>().LblTarifa;
        // Lines the kitchen already holds under the source's number: the
        // operator confirms that they move all the same.
        if (TodoImpresoEnLugar(app, origen)) {
            const bool igualmente =
                Pregunta(app, QStringLiteral("Todos los producto de esta comanda estan impresos en su lugar de preparación")
                                  + QChar(13) + QStringLiteral(" ¿desea traspasarlos igualmente?"));
            PonerFocoCodigo(app);
            if (!igualmente)
                return;
        }
        // The destination is opened under this operator (its lock taken);
        // one held on another till is refused there and not moved to.
        cambiomesa(app, destino);
        destino = venta.MesaActual;
        if (destino != origen) {
            ventana.Destino = destino;
            app.dialogs().show(ventana);
        }
        cambiomesa(app, origen);
    });
    RefrescaControles();
    PonerFocoCodigo(m_app);
    TmrTarifa->start();
}

void FrmVentasTactilSuper::TraspasoLineasMesaImpresa(const QString &destino, const QString &origen)
{
    auto &app = m_app;
    CopiaLineasMesaConPrecio(app, app.state<EstadoVenta>().MesaActual, destino, origen, CambiaPvpTraspaso,
                             app.state<EstadoPantallaVentas>().LblTarifa);
}

} // namespace tpv
