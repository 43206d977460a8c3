// The sales screen's park key Command5: parking the open table as a ticket,
// the parked-tickets window and bringing a ticket back, and the
// parked-tickets count Label4.
#include "sales/frm_ventas_tactil_super.h"

#include "access/boton_operador.h"
#include "access/llave_dallas.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/nombre_foto_operador.h"
#include "core/estado_mesas.h"
#include "core/registro_diario.h"
#include "core/reintento_conexion.h"
#include "orders/aparcados.h"
#include "orders/cargar_mesa.h"
#include "orders/frm_aparcados.h"
#include "platform/db_error.h"
#include "sales/caja_codigo.h"
#include "sales/teclas_cocina.h"
#include "sales/total_mesa.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/estado_mesa_abierta.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_cocina.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/touch_button.h"

#include <QLabel>
#include <QTimer>

namespace tpv {

void FrmVentasTactilSuper::Command5_Click()
{
    auto &app = m_app;
    auto &venta = app.state<EstadoVenta>();
    const auto &caja = app.state<AjustesCaja>();
    if (venta.MesaActual == caja.PedidosMesa && app.state<ParametrosCocina>().ModoPedidos) {
        CmdCocina->click();
        return;
    }
    if (GuardaLlaveDallas(app))
        return;
    try {
        ActivaModificacion(false);
        MuestraFpbTotal(false);
        TmrTarifa->stop();
        setCursor(Qt::WaitCursor);
        // New kitchen lines go to the kitchen before anything is parked.
        EnvioAutococinaPantalla(app, *this);
        venta.PonClienteActual(QStringLiteral("0"));
        app.state<EstadoMesaAbierta>().ClienteDocumento = QStringLiteral("0");
        // A lost link under a step reconnects and runs the step again: a
        // park whose commit went through finds the table's lines gone and is
        // refused, never parked twice.
        const QString registro = QStringLiteral("command5_click5");
        int aparcadas = 0;
        ReintentaEnlace(app, [&] { aparcadas = FilasAparcadas(app); }, registro);
        bool hayLineas = false;
        for (qsizetype i = 1; i < venta.LineasTicket.size(); ++i)
            hayLineas = hayLineas || !venta.LineasTicket.at(i).Nlinea.isEmpty();

        if (!hayLineas) {
            if (aparcadas != 0) {
                venta.PonMesaImpresa(false);
                devuelveAparcado();
                return;
            }
            unsetCursor();
            Aviso(app, QStringLiteral("No hay ninguna ticket o factura aparcada"));
            ActualizaAparcados();
            PonerFocoCodigo(app);
            return;
        }

        const bool permitido = venta.MesaActual == caja.MesaDefecto || app.state<ParametrosPantallaVentas>().EsTienda
                               || app.state<ParametrosFilasCreadas>().ParkingDesdeMesas;
        if (!permitido) {
            unsetCursor();
            Aviso(app, QStringLiteral("Solo se puede aparcar tickets en la mesa por defecto"));
            return;
        }
        TicketAAparcar ticket;
        ticket.mesa = venta.MesaActual;
        ticket.caja = caja.CajaDefecto;
        ticket.responsable = venta.CodigoOperadorActual;
        ticket.operadorMesa = caja.OperadorDefecto;
        ticket.conPedido = app.state<ParametrosCocina>().ModoPedidos;
        ReintentaEnlace(app, [&] { AparcaTicketMesa(app, ticket); }, registro);
        app.state<EstadoPantallaVentas>().LineaActual = 0;
        venta.PonMesaImpresa(false);
        if (aparcadas != 0) {
            devuelveAparcado();
            return;
        }
        CargarMesa(app, venta.MesaActual);
        Cargagrid();
        app.state<EstadoPantallaVentas>().LineaActual = venta.SiguienteLinea - 1;
        Colocacursor();
        TmrTarifa->start();
        ActualizaAparcados();
        unsetCursor();
        if (!app.state<AjustesPantallaVentas>().OperadorGrafico)
            CmdOperador_click(app);
        PonerFocoCodigo(app);
    } catch (const std::exception &e) {
        unsetCursor();
        const QString texto = TextoFalloAparcado(e, QStringLiteral("Error al Aparcar . "));
        EscribeLog(app, QStringLiteral("command5_click5") + texto);
        Aviso(app, texto);
        recargaTrasParking();
    }
}

void FrmVentasTactilSuper::devuelveAparcado()
{
    auto &app = m_app;
    auto &venta = app.state<EstadoVenta>();
    unsetCursor();
    std::optional<int> elegido;
    {
        FrmAparcados ventana(app, this);
        app.dialogs().show(ventana);
        elegido = ventana.Resultado();
    }
    setCursor(Qt::WaitCursor);
    if (elegido) {
        TicketDevuelto t;
        ReintentaEnlace(
            app,
            [&] {
                t = DevuelveAparcadoAMesa(app, *elegido, venta.MesaActual, app.state<AjustesCaja>().CajaDefecto,
                                          venta.ComensalesActual.trimmed().toInt(), venta.DescuentoActual);
            },
            QStringLiteral("command5_click5"));
        venta.PonMesaImpresa(t.ImpresoUltima);
        venta.PonClienteActual(t.Clientes);
        // The key shows the operator at work again: his name and his picture.
        if (app.state<ParametrosFilasCreadas>().CambiaOperAbre) {
            const NombreFotoOperador operador = DameNombreFotoOperador(app, venta.CodigoOperadorActual);
            venta.PonNombreOperadorActual(operador.Nombre);
            MuestraFotoOperador(operador);
        }
    }
    recargaTrasParking();
}

void FrmVentasTactilSuper::recargaTrasParking()
{
    auto &app = m_app;
    IntentaPaso(app, QStringLiteral("command5_click5"), [&] {
        cargarMesadespuesParking(app, app.state<EstadoVenta>().MesaActual);
        Cargagrid();
        app.state<EstadoPantallaVentas>().LineaActual = app.state<EstadoVenta>().SiguienteLinea - 1;
        Colocacursor();
    });
    TmrTarifa->start();
    IntentaPaso(app, QStringLiteral("HayAlgoEnParking"), [&] { ActualizaAparcados(); });
    ActivaModificacion(false);
    unsetCursor();
    PonerFocoCodigo(app);
}

bool FrmVentasTactilSuper::AparcarTicket()
{
    auto &app = m_app;
    auto &venta = app.state<EstadoVenta>();
    const auto &caja = app.state<AjustesCaja>();
    ActivaModificacion(false);
    MuestraFpbTotal(false);
    TmrTarifa->stop();
    setCursor(Qt::WaitCursor);
    venta.PonClienteActual(QStringLiteral("0"));
    bool aparcado = false;
    try {
        bool hayLineas = false;
        for (qsizetype i = 1; i < venta.LineasTicket.size(); ++i)
            hayLineas = hayLineas || !venta.LineasTicket.at(i).Nlinea.isEmpty();
        if (hayLineas) {
            TicketAAparcar ticket;
            ticket.mesa = venta.MesaActual;
            ticket.caja = caja.CajaDefecto;
            ticket.responsable = DameOperadorMesa(app, venta.MesaActual);
            ticket.operadorMesa = venta.CodigoOperadorActual;
            ticket.conPedido = app.state<ParametrosCocina>().ModoPedidos;
            AparcaTicketMesa(app, ticket);
            app.state<EstadoPantallaVentas>().LineaActual = 0;
            aparcado = true;
        }
    } catch (const std::exception &e) {
        const QString texto = TextoFalloAparcado(e, QStringLiteral("Error al Aparcar pedidos. "));
        EscribeLog(app, texto);
        Aviso(app, texto);
        recargaTrasParking();
        return false;
    }
    unsetCursor();
    TmrTarifa->start();
    // The order-list key Command3 follows the parked orders' own count
    // (ContarAparcadosPedidos), not the parked tickets': with orders waiting
    // and no ticket parked it stays usable.
    IntentaPaso(app, QStringLiteral("HayAlgoEnParking"), [&] { ActualizaAparcados(); });
    ActivaModificacion(false);
    return aparcado;
}

void FrmVentasTactilSuper::RecuperaAparcadoOperador(const QString &operador)
{
    auto &app = m_app;
    auto &venta = app.state<EstadoVenta>();
    try {
        const int numero = DameAparcadoOperador(app, operador);
        if (numero != 0) {
            const TicketDevuelto t =
                DevuelveAparcadoAMesa(app, numero, venta.MesaActual, app.state<AjustesCaja>().CajaDefecto,
                                      venta.ComensalesActual.trimmed().toInt(), venta.DescuentoActual);
            venta.PonMesaImpresa(t.Impreso);
            venta.PonClienteActual(t.Clientes);
            // The key shows who answers for the ticket; the operator at
            // work stays the current one.
            if (app.state<ParametrosFilasCreadas>().CambiaOperAbre) {
                const NombreFotoOperador responsable = DameNombreFotoOperador(app, t.Responsable);
                venta.PonNombreOperadorActual(responsable.Nombre);
                Label2->setText(responsable.Nombre);
                MuestraFotoOperador(responsable);
            }
        } else {
            venta.PonOperadorVenta(venta.CodigoOperadorActual);
            ModificaOperadorMesa(app, venta.MesaActual, venta.CodigoOperadorActual);
        }
    } catch (const std::exception &e) {
        const QString texto = TextoFalloAparcado(e, QStringLiteral("Error al Aparcar . "));
        EscribeLog(app, texto);
        Aviso(app, texto);
    }
    recargaTrasParking();
}

bool FrmVentasTactilSuper::AparcaYAbreMesa()
{
    if (!AparcarTicket())
        return false;
    abreMesa(m_app.state<EstadoVenta>().MesaActual, true);
    return true;
}

bool FrmVentasTactilSuper::AparcaPorOperador(const QString &anterior) const
{
    const auto &venta = m_app.state<EstadoVenta>();
    const auto &caja = m_app.state<AjustesCaja>();
    return venta.MesaActual == caja.MesaDefecto && caja.MesaDefectoBarra && venta.CodigoOperadorActual != anterior
           && m_app.state<ParametrosCocina>().ParkingAuto;
}

void FrmVentasTactilSuper::ParkingPorOperador(const QString &anterior)
{
    const auto &venta = m_app.state<EstadoVenta>();
    if (!AparcaPorOperador(anterior))
        return;
    // The new operator's ticket comes back only onto a table his
    // predecessor's lines have left: a parking that failed keeps them there.
    bool conLineas = false;
    for (qsizetype i = 1; i < venta.LineasTicket.size(); ++i)
        conLineas = conLineas || !venta.LineasTicket.at(i).Nlinea.isEmpty();
    if (conLineas && !AparcarTicket())
        return;
    RecuperaAparcadoOperador(venta.CodigoOperadorActual);
}

} // namespace tpv
