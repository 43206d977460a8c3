/*
 * Takes a customer order at the till, from picking the customer to choosing the driver, and holds
 * the database steps for it. TomaPedidoCliente drives the sequence; the customer travels in the
 * shared EstadoVenta, which is checked after each run of the picker and read by the later steps.
 * The screen's own actions arrive as callbacks in PasosPedidoCliente, and an empty one is skipped.
 * GrabaClientePedido and ReservaAlbaranPedido read and write inside one transaction, so that two
 * tills do not overwrite each other.
 */
#include "orders/pedido_cliente.h"

#include "customers/saldos_clientes.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "core/numeracion.h"
#include "core/numeracion_documentos.h"
#include "core/registro_diario.h"
#include "core/totales_documento.h"
#include "customers/frm_clientes2.h"
#include "orders/frm_mensaje_cliente_seleccionado.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "printing/nota_pedido.h"
#include "core/numero_pedido.h"
#include "core/prueba_automatica.h"
#include "core/reintento_conexion.h"
#include "state/ajustes_caja.h"
#include "state/estado_cliente_venta.h"
#include "state/estado_cobro.h"
#include "state/estado_mesa_abierta.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_cocina.h"
#include "state/estado_pedido_cliente.h"

#include <QGuiApplication>

#include <tuple>

namespace tpv {

FichaClientePedido LeeFichaClientePedido(App &app, const QString &cliente)
{
    FichaClientePedido f;
    const db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT Observaciones, SaldoActual, Nombre, Direccion, Telefono, Codigo, Descuento FROM Clientes "
                "WHERE CodInterno = ?"),
        {cliente});
    // Existe stays false here, which tells a missing customer from one whose fields are all blank.
    if (rs.isEmpty())
        return f;
    f.Existe = true;
    const auto texto = [&](const char *campo) {
        const QString n = QString::fromLatin1(campo);
        return rs.isNull(n) ? QString() : rs.text(n);
    };
    f.Nombre = texto("Nombre");
    f.Direccion = texto("Direccion");
    f.Telefono = texto("Telefono");
    f.Codigo = texto("Codigo");
    f.Descuento = rs.isNull(QStringLiteral("Descuento")) ? 0 : rs.number(QStringLiteral("Descuento"));
    if (!rs.isNull(QStringLiteral("Observaciones")))
        f.Observaciones = rs.text(QStringLiteral("Observaciones"));
    if (!rs.isNull(QStringLiteral("SaldoActual")))
        f.Saldo = ACentimos(rs.number(QStringLiteral("SaldoActual")));
    return f;
}

bool GrabaClientePedido(App &app, const QString &cliente, const DatosClientePedido &d, const FichaClientePedido &leida)
{
    db::Connection &c = SesionPrincipal(app);
    db::Transaction t(c);
    // The row is held, then compared with what the dialog read.
    if (c.engine() == db::Engine::PostgreSQL)
        c.query(TPV_SQL_SERVIDOR("SELECT CodInterno FROM Clientes WHERE CodInterno = ? FOR UPDATE"), {cliente});
    const FichaClientePedido a = LeeFichaClientePedido(app, cliente);
    // Saldo is left out, so a balance moved by another till does not block the edit. Existe is in,
    // so a row deleted since the dialog read it does. The discount is compared in hundredths: 12.5
    // becomes 1250, and tiny binary differences do not count as a change.
    const auto editables = [](const FichaClientePedido &f) {
        return std::make_tuple(f.Existe, f.Nombre, f.Direccion, f.Telefono, f.Codigo, f.Observaciones,
                               qRound64(f.Descuento * 100));
    };
    if (editables(a) != editables(leida))
        return false;
    c.execute(TPV_SQL("UPDATE Clientes SET Descuento = ?, Codigo = ?, Telefono = ?, Direccion = ?, "
                      "Nombre = ?, Observaciones = ? WHERE CodInterno = ?"),
              {d.Descuento, d.Codigo, d.Telefono, d.Direccion, d.Nombre, d.Observaciones, cliente});
    t.commit();
    return true;
}

QString NumeroPedidoMesa(App &app, const QString &mesa)
{
    if (!AseguraNumeroPedido(app, mesa))
        return {};
    return DamePedidoMesa(app, mesa);
}

QString ReservaAlbaranPedido(App &app, const QString &mesa, const QString &serie)
{
    db::Transaction t(SesionPrincipal(app));
    // The table's row is held, as the other writers of the table hold it,
    // before its document number is read: a till reserving for the same
    // table meanwhile waits, then finds this number and takes none.
    BloqueaFilaMesa(app, mesa);
    const QString impreso = DameNordenMesaImpresa(app, mesa);
    // Anything but "0" is a number already given, so a repeated call answers the same number and
    // leaves the counter alone.
    if (impreso != u"0") {
        t.commit();
        return impreso;
    }
    const QString letra = QStringLiteral("A");
    const QString numero = DameSiguienteNumeroDocumento(app, serie, letra);
    // The letter goes before the series in the counter's key: series "1" is stored under "A1".
    GrabaSiguienteCodigo(app, numero, letra + serie);
    const QString norden = ComponeNumeroDocumento(letra, serie, numero);
    SesionPrincipal(app).execute(TPV_SQL("UPDATE DefMesas SET Impreso = ?, Norden = ? WHERE nMesa = ?"),
                                 {true, norden, mesa});
    t.commit();
    return norden;
}

namespace {

// The customer is cleared before the table changes, so that the callback already runs without the
// abandoned one. This change of table is not wrapped in a step, so its exceptions reach the
// caller.
void abandonaPedido(App &app, const PasosPedidoCliente &pasos)
{
    AvisoTemporal(app, QStringLiteral("Se anula Pedido cliente"));
    app.state<EstadoVenta>().PonClienteActual(QStringLiteral("0"));
    app.state<EstadoMesaAbierta>().ClienteDocumento = QStringLiteral("0");
    app.state<EstadoClienteVenta>().NombreClienteVenta.clear();
    if (pasos.cambiomesa)
        pasos.cambiomesa(app.state<AjustesCaja>().MesaDefecto);
}

} // namespace

bool TomaPedidoCliente(App &app, const PasosPedidoCliente &pasos)
{
    auto &venta = app.state<EstadoVenta>();
    auto &d = app.state<EstadoDialogos>();
    const auto &caja = app.state<AjustesCaja>();
    // Any failure stops the automatic test run; a lost connection is then
    // restored and the step run again, any other failure is written to the
    // day log and the order goes on.
    const auto paso = [&](const std::function<void()> &f) {
        try {
            // The retry wraps the test check, so `f` can run more than once and each step must
            // bear being repeated.
            ReintentaPulsacion(app, [&] { ParaPruebaSiFalla(app, f); });
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("pedidos_click") + TextoErrorRegistro(e));
        }
    };
    {
        // The hourglass while the kitchen send and the table change run; the
        // customer picker and the customer dialog show the normal pointer.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // Override cursors stack in Qt, so each one set needs one restore; the destructor gives it
        // on every way out of the block.
        struct Cursor {
            ~Cursor() { QGuiApplication::restoreOverrideCursor(); }
        } cursor;
        // Comes before the change of table, since it depends on the table that is current on
        // entry.
        if (venta.MesaActual == caja.PedidosMesa && app.state<ParametrosCocina>().ModoPedidos && pasos.CmdCocina_Click)
            paso(pasos.CmdCocina_Click);
        if (pasos.cambiomesa)
            paso([&] { pasos.cambiomesa(caja.PedidosMesa); });
    }
    QString traido;
    // Cancelling abandons the order, customer "0" opens the picker again, and any other customer
    // leaves the loop with the document of that last round in `traido`.
    for (;;) {
        const ResultadoClientes2 eleccion = FrmClientes2::pide(app);
        const bool elegido = eleccion.Elegido;
        traido = eleccion.DocumentoTraido;
        if (venta.ClienteActual == u"0")
            EscribeLog(app, QStringLiteral("Seleccionado cliente varios para pedidos"));
        if (!elegido) {
            abandonaPedido(app, pasos);
            return false;
        }
        if (venta.ClienteActual != u"0")
            break;
    }
    d.TipoMensaje = 2;
    d.TextoMensaje = QStringLiteral("¿Es correcto el Cliente ?");
    bool confirmado = false;
    {
        FrmMensajeClienteSeleccionado dialogo(app);
        app.dialogs().show(dialogo);
        confirmado = dialogo.Resultado();
    }
    if (!confirmado) {
        abandonaPedido(app, pasos);
        return false;
    }
    auto &cobro = app.state<EstadoCobro>();
    if (venta.DescuentoActual != 0)
        cobro.ImporteDescontado = DescuentoClienteVenta(cobro.TotalACobrar, venta.DescuentoActual);

    // Copied, so the steps below keep to this table even if MesaActual changes meanwhile.
    const QString mesa = venta.MesaActual;
    QString numero;
    // If this step fails `numero` stays empty, and the order goes on without its printed note.
    paso([&] { numero = NumeroPedidoMesa(app, mesa); });
    ConsultaClienteEnCho(app, venta.ClienteActual, numero);
    if (app.state<EstadoPantallaVentas>().ImprimirReciboCliente && !numero.isEmpty())
        ImprimeNotaPedido(app, venta.ClienteActual, numero);
    if (app.state<EstadoPedidoCliente>().ImprimirAlbaranPedido)
        paso([&] { ReservaAlbaranPedido(app, mesa, caja.SerieTerminal); });
    paso([&] {
        if (!PonClienteMesa(app, venta.ClienteActual, venta.DescuentoActual, mesa, ClienteDeMesa::MesaDeLaPantalla))
            EscribeLog(app, QStringLiteral("CambiaClienteMesa sin fila de la mesa ") + mesa);
    });
    if (!traido.isEmpty() && pasos.TraeLineasMarcadas)
        paso([&] { pasos.TraeLineasMarcadas(traido); });
    auto &pedido = app.state<EstadoPedidoCliente>();
    // Raised only while the operator key runs. The step catches its failures, so the line that
    // lowers it is still reached.
    pedido.SoloRepartidores = true;
    if (pasos.CmdOperador_click)
        paso(pasos.CmdOperador_click);
    pedido.SoloRepartidores = false;
    return true;
}

} // namespace tpv
