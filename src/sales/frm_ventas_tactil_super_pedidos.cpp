// The sales screen's parked orders: the orders key Command3 with its
// parked-orders screen, the parked-orders count Label3, and bringing a
// parked order back onto the orders table.
#include "sales/frm_ventas_tactil_super.h"
#include "orders/mesa_abierta.h"

#include "core/app.h"
#include "core/fechas.h"
#include "core/avisos.h"
#include "core/lineas_mesa.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/nombre_foto_operador.h"
#include "core/registro_diario.h"
#include "orders/aparcados_pedidos.h"
#include "orders/cargar_mesa.h"
#include "orders/cierra_mesa.h"
#include "orders/frm_aparcados_pedidos.h"
#include "orders/pedidos_online.h"
#include "orders/pedido_cliente.h"
#include "access/boton_operador.h"
#include "access/llave_dallas.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/secuencia_teclado.h"
#include "sales/cierre_venta.h"
#include "sales/estado_paneles.h"
#include "ui/frm_camarero_grafico_multi.h"
#include "services/conector_pedidos_online.h"
#include "state/ajustes_impresion.h"
#include "state/documento_impreso.h"
#include "state/estado_cajon.h"
#include "sales/preticket.h"
#include "sales/recupera_lineas.h"
#include "sales/mete_linea.h"
#include "documents/opciones.h"
#include "state/acciones_pantalla_ventas.h"
#include "sales/caja_codigo.h"
#include "sales/cambio_mesa.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_cocina.h"
#include "ui/touch_button.h"
#include "core/servicios.h"
#include "core/prueba_automatica.h"

#include <QColor>
#include <QLabel>
#include <QTimer>

namespace tpv {

void FrmVentasTactilSuper::conectaPedidos()
{
    connect(Command3, &QAbstractButton::clicked, this, &FrmVentasTactilSuper::command3_click);
    connect(FpPedidos, &QAbstractButton::clicked, this, &FrmVentasTactilSuper::FpPedidos_Click);
}

void FrmVentasTactilSuper::FpPedidos_Click()
{
    auto &app = m_app;
    if (GuardaLlaveDallas(app))
        return;
    // Several operators share the next article key.
    if (app.state<ParametrosPantallaVentas>().UsaMultiOperador) {
        auto &paneles = app.state<EstadoPaneles>();
        paneles.PedidoMultiOperador = false;
        FrmCamareroGraficoMulti picker(app, this);
        app.dialogs().show(picker);
        if (picker.Resultado()) {
            paneles.OperadoresElegidos = *picker.Resultado();
            paneles.PedidoMultiOperador = true;
        }
        return;
    }
    PasosPedidoCliente pasos;
    pasos.CmdCocina_Click = [this] { CmdCocina->click(); };
    pasos.cambiomesa = [&app](const QString &mesa) { cambiomesa(app, mesa); };
    pasos.CmdOperador_click = [&app] { CmdOperador_click(app); };
    pasos.TraeLineasMarcadas = [&app](const QString &documento) {
        const QList<LineaVenta> lineas = LineasDocumentoTraido(app, documento);
        if (lineas.isEmpty())
            return;
        if (app.state<EstadoVenta>().LineasTicket.size() <= 1)
            PonerContadoresDeMesaAbierta(app);
        TraeLineasMarcadas(app, lineas);
    };
    TomaPedidoCliente(app, pasos);
    Cargagrid();
    RefrescaControles();
    PonerFocoCodigo(app);
}

void FrmVentasTactilSuper::ContarAparcadosPedidos()
{
    // A count that fails is logged and shows nothing: the count runs from
    // the online orders' tick too, where an error must not reach the
    // operator as a failed operation.
    const int n = IntentaPaso(m_app, QStringLiteral("Error parking "), [this] {
                      return ParaPruebaSiFalla(m_app, [this] { return HayAlgoEnParkingPedidos(m_app); });
                  }).valorO(0);
    if (n != 0) {
        Label3->setText(QString::number(n));
        Label3->setVisible(Command3->isVisibleTo(FrameCentrado));
    } else {
        Label3->hide();
        Label3->clear();
    }
    Command3->setEnabled(!Label3->text().isEmpty());
}

void FrmVentasTactilSuper::command3_click()
{
    auto &app = m_app;
    auto &venta = app.state<EstadoVenta>();
    auto &d = app.state<EstadoDialogos>();
    const auto &caja = app.state<AjustesCaja>();
    const auto paso = [&](auto &&f) {
        try {
            f();
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("command3_click") + TextoErrorRegistro(e));
        }
    };
    Command3->setForeColor(AvisoPedidosOnline ? QColor(255, 0, 0) : QColor(0, 0, 0));
    paso([&] { ActualizaPedidosSincro(); });
    // The inbox's own press comes back here once its decisions are done.
    if (FpPedidosOnline->isVisible())
        FpPedidosOnline_Click();
    bool hayPedidos = true;
    paso([&] { hayPedidos = HayAlgoEnParkingPedidos(app) != 0; });
    if (!hayPedidos) {
        paso([&] { ContarAparcadosPedidos(); });
        return;
    }
    if (venta.MesaActual == caja.PedidosMesa) {
        d.TipoMensaje = 1;
        AvisoTemporal(app, QStringLiteral("Parking pedidos no activo en esta mesa, Seleccione Preticket"));
        return;
    }
    RefrescaControles();
    ResultadoPedidos elegido;
    {
        FrmAparcadosPedidos pedidos(app, this);
        app.dialogs().show(pedidos);
        elegido = pedidos.Resultado();
    }
    using Accion = ResultadoPedidos::Accion;
    const QString numero = elegido.Pedidos.trimmed();
    if (elegido.Eleccion == Accion::Modificar && !numero.isEmpty()) {
        AparcaDesaparcapedido(numero, true);
    } else if (elegido.Eleccion == Accion::Imprimir && !numero.isEmpty()) {
        auto &doc = app.state<DocumentoImpreso>();
        const bool sinNumero = doc.PreticketSinNumero;
        paso([&] { AparcaDesaparcapedido(numero, false); });
        if (venta.MesaActual == caja.PedidosMesa) {
            paso([&] {
                doc.PreticketSinNumero = true;
                ImprimirPreticket(app, true);
            });
            // A second copy on the orders printer.
            const QString pedidos = app.state<AjustesImpresoras>().ImpresoraPedidos;
            if (!pedidos.trimmed().isEmpty())
                paso([&] {
                    doc.PreticketSinNumero = true;
                    ImprimirPreticket(app, true, {}, pedidos);
                });
            // The order stays parked; the orders table is emptied again.
            paso([&] { VaciaMesaPedidos(app, caja.PedidosMesa, venta.CodigoOperadorActual); });
            paso([&] { CierraMesa(app, caja.PedidosMesa); });
        }
        doc.PreticketSinNumero = sinNumero;
        paso([&] { cambiomesa(app, caja.MesaDefecto); });
        TmrTarifa->start();
        PonerFocoCodigo(app);
        d.TextoMensaje.clear();
        command3_click();
        return;
    } else if (elegido.Eleccion == Accion::Cerrar && !numero.isEmpty()) {
        // The batch screen collected the cash for all of them; the orders'
        // operators are put back to the one who pressed the key.
        auto &cajon = app.state<EstadoCajon>();
        cajon.CobroPedidosEnCurso = true;
        const QString operador = venta.CodigoOperadorActual;
        QString forma = elegido.FormaPago;
        paso([&] { FacturaLosSiguientesTickets(numero, forma); });
        cajon.CobroPedidosEnCurso = false;
        venta.PonCodigoOperadorActual(operador);
        paso([&] {
            const NombreFotoOperador quien = DameNombreFotoOperador(app, operador);
            venta.PonNombreOperadorActual(quien.Nombre);
            MuestraFotoOperador(quien);
        });
        if (venta.MesaActual != caja.MesaDefecto)
            paso([&] { cambiomesa(app, caja.MesaDefecto); });
    }
    d.TextoMensaje.clear();
    paso([&] { ContarAparcadosPedidos(); });
}

void FrmVentasTactilSuper::AparcaDesaparcapedido(const QString &numero, bool quitar)
{
    auto &app = m_app;
    auto &venta = app.state<EstadoVenta>();
    const QString mesa = app.state<AjustesCaja>().PedidosMesa;
    const QString lugar = quitar ? QStringLiteral("AparcaDesaparcapedido") : QStringLiteral("AparcaDesaparcapedido_sinQuitar");
    try {
        cambiomesa(app, mesa);
        if (venta.MesaActual != mesa)
            return;  // the orders table could not be opened
        // Lines already on the orders table go to the kitchen before the
        // order's join them.
        QString pedidos = mesa;
        if (!TavaciaMesa(app, pedidos)) {
            CmdCocina->click();
            // An order the kitchen send parked has left the table.
            cambiomesa(app, mesa);
            if (venta.MesaActual != mesa)
                return;
        }
        const PedidoDevuelto p = DevuelvePedidoAMesa(app, numero.toInt(), mesa, quitar, venta.ComensalesActual,
                                                     venta.DescuentoActual);
        venta.PonMesaImpresa(p.Impreso);
        ActivaModificacion(false);
        venta.PonCodigoOperadorActual(p.Operador);
        // The order's operator is the one shown: the name follows the
        // sale, the photo is put on the operator key.
        const NombreFotoOperador operador = DameNombreFotoOperador(app, p.Operador);
        venta.PonNombreOperadorActual(operador.Nombre);
        MuestraFotoOperador(operador);
        venta.PonClienteActual(p.Clientes);
        cargarMesadespuesParking(app, mesa);
        // The preparation time goes with the order (after the table was
        // opened, which clears it).
        if (p.HayPrepago)
            app.state<EstadoVenta>().PonHoraPreparacionPedido(p.Prepago);
        Cargagrid();
        app.state<EstadoPantallaVentas>().LineaActual = venta.SiguienteLinea - 1;
        Colocacursor();
    } catch (const std::exception &e) {
        EscribeLog(app, lugar + TextoErrorRegistro(e));
    }
    TmrTarifa->start();
    PonerFocoCodigo(app);
}

void FrmVentasTactilSuper::FacturaLosSiguientesTickets(const QString &lista, QString &forma)
{
    auto &app = m_app;
    auto &impresion = app.state<AjustesImpresion>();
    const QString pedidos = app.state<AjustesCaja>().PedidosMesa;
    // Each order is charged as the whole orders table: a line left there
    // belongs to no order and would be charged with it (as settled, when
    // the order was paid on its market). The orders wait, parked, until it
    // is charged or parked.
    const auto conLineasSueltas = [&] {
        if (DameLineasMesa(app, pedidos).isEmpty())
            return false;
        Aviso(app, QStringLiteral("La mesa de pedidos tiene líneas que no son de ningún pedido: "
                                  "cóbrelas o apárquelas antes de cerrar pedidos"));
        return true;
    };
    if (conLineasSueltas())
        return;
    const bool imprimir = Pregunta(app, QStringLiteral("¿Desea imprimir los documentos marcados?"));
    const bool antes = impresion.ImprimeTicket;
    for (const QString &numero : lista.split(u',', Qt::SkipEmptyParts)) {
        try {
            if (conLineasSueltas())
                break;
            cambiomesa(app, pedidos);
            impresion.ImprimeTicket = imprimir;
            DevuelveUnAparcado(numero.trimmed(), forma);
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("FacturaLosSiguientesTickets") + TextoErrorRegistro(e));
        }
        // The printer is given time for each document before the next.
        if (imprimir)
            Espera(impresion.PausaImpresion + 1000);
    }
    impresion.ImprimeTicket = antes;
}

void FrmVentasTactilSuper::DevuelveUnAparcado(const QString &numero, QString &forma)
{
    auto &app = m_app;
    auto &venta = app.state<EstadoVenta>();
    const QString mesa = venta.MesaActual;
    const auto paso = [&](auto &&f) {
        try {
            f();
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("DevuelveUnAparcado") + TextoErrorRegistro(e));
        }
    };
    bool devuelto = false;
    PedidoDevuelto p;
    // The order's lines come onto the table and its parked rows go, in one
    // transaction: an order another till took meanwhile is not charged here.
    paso([&] {
        p = DevuelvePedidoAMesa(app, numero.toInt(), mesa, true, venta.ComensalesActual, venta.DescuentoActual);
        devuelto = true;
    });
    if (!devuelto) {
        paso([&] { cargarMesadespuesParking(app, mesa); });
        return;
    }
    if (p.Norden.startsWith(u'A'))
        forma = QStringLiteral("PON");
    QString market;
    if (p.PedidoOnline != 0) {
        market = DameMarketPedidoOnline(app, p.PedidoOnline);
        if (PedidoOnlinePagado(app, p.PedidoOnline))
            forma = QStringLiteral("PON");
    }
    venta.PonClienteActual(p.Clientes);
    if (!market.isEmpty())
        paso([&] { PonObservacionesCliente(app, venta.ClienteActual, market); });
    venta.PonMesaImpresa(p.Impreso);
    ActivaModificacion(false);
    venta.PonCodigoOperadorActual(p.Operador);
    venta.PonOperadorVenta(p.Operador);
    // The order's operator is the one shown while it is charged: the name
    // follows the sale, the photo goes on the operator key.
    paso([&] {
        const NombreFotoOperador operador = DameNombreFotoOperador(app, p.Operador);
        venta.PonNombreOperadorActual(operador.Nombre);
        MuestraFotoOperador(operador);
    });
    if (p.PedidoOnline != 0)
        PreparaPedidoOnline(app, QString::number(p.PedidoOnline));
    paso([&] {
        cargarMesadespuesParking(app, mesa);
        Cargagrid();
        app.state<EstadoPantallaVentas>().LineaActual = venta.SiguienteLinea - 1;
        Colocacursor();
    });
    // Each order of a batch is closed from the default table.
    trasCobro(CobraPedidoOnline(app, forma), true);
}

} // namespace tpv
