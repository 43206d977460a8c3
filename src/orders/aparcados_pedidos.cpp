#include "orders/aparcados_pedidos.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/conexiones.h"
#include "core/documento_servido.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/lineas_mesa.h"
#include "orders/aparcado_comun.h"
#include "orders/aparcados.h"
#include "orders/cargar_mesa.h"
#include "core/registro_diario.h"
#include "core/reintento_conexion.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "state/acciones_pantalla_ventas.h"
#include "orders/mesa_abierta.h"
#include "printing/visor_totales.h"
#include "state/ajustes_caja.h"
#include "state/interruptores_inicio.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "core/servicios.h"

#include <optional>

namespace tpv {

namespace {

int aparcadoLibre(db::Connection &c)
{
    // The lowest gap: 1, or one above a number in use, that no row holds.
    const db::Recordset rs = c.query(TPV_SQL(
        "SELECT MIN(n) AS libre FROM (SELECT 1 AS n UNION SELECT Aparcado + 1 AS n FROM AparcadosPedidos "
        "WHERE Aparcado >= 1) candidatos WHERE n NOT IN (SELECT Aparcado FROM AparcadosPedidos WHERE Aparcado IS NOT NULL)"));
    const qlonglong libre = rs.isEmpty() || rs.isNull(QStringLiteral("libre")) ? 1 : rs.integer(QStringLiteral("libre"));
    if (libre > MaximoAparcadoPedido)
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("No quedan números de aparcado libres"));
    return int(libre);
}

// The orders table's header once its order has left it.
void reiniciaCabecera(App &app, db::Connection &c, const QString &mesa, const QString &operador)
{
    BorraObservaParkingMesa(app, mesa);
    c.execute(TPV_SQL("UPDATE DefMesas SET NPedido = ? WHERE nmesa = ?"), {0, mesa});
    c.execute(TPV_SQL("UPDATE DefMesas SET Impreso = ?, Norden = ?, Comensales = ?, Operador = ?, MesaAbierta = ? "
                      "WHERE nMesa = ?"),
              {false, QStringLiteral("0"), 1, operador, false, mesa});
    c.execute(TPV_SQL("UPDATE DefMesas SET Cliente = ?, Descuento = ? WHERE nMesa = ?"), {QStringLiteral("0"), 0, mesa});
}

} // namespace

int DameAparcadoPedidoLibre(App &app)
{
    return aparcadoLibre(SesionPrincipal(app));
}

int AparcaPedidoMesa(App &app, const PedidoAAparcar &pedido)
{
    db::Connection &c = SesionPrincipal(app);
    db::Transaction tx(c);
    // The table's row first, as a sale takes it: a sale of this table and
    // this park go one after the other.
    BloqueaFilaMesa(app, pedido.mesa);
    // Tills parking at the same moment take their numbers one after the
    // other: on the server a transaction lock under a fixed key of this
    // program's own; the desktop file takes its write lock at the begin.
    TurnoAparcado(c, 7470765);

    const CabeceraMesaAparcada cabecera = LeeCabeceraMesaAparcada(c, pedido.mesa);
    const QString norden = cabecera.Norden;
    const QString cliente = cabecera.Cliente;
    const bool impreso = norden != u"0";
    QString npedido = DamePedidoMesa(app, pedido.mesa);
    if (npedido.isEmpty())
        npedido = QStringLiteral(" ");
    const QString hora = pedido.hora.isEmpty() ? QStringLiteral(" ") : pedido.hora;

    int aparcado = 0;
    if (pedido.lineas.size() > 1) {
        aparcado = aparcadoLibre(c);
        const QString caja = app.state<AjustesCaja>().CajaDefecto;
        for (qsizetype i = 1; i < pedido.lineas.size(); ++i) {
            const LineaTicket &l = pedido.lineas.at(i);
            const QDateTime ahora = app.clock().now();
            c.execute(TPV_SQL("INSERT INTO AparcadosPedidos (Aparcado, Caja, Calificador1, Calificador2, Calificador3, "
                              "Calificador4, Calificador5, Cantidad, Cocina, Codigo, CodigoFamilia, Descripcion, Fecha, "
                              "Grupo, Hora, Impreso, IvaArticulo, LugarPreparacion, NMESA, Norden, Operador, Precio, "
                              "Punitario, TipoArticulo, Puntos, NPedido, Clientes, loca, casa, Prepago) VALUES "
                              "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {aparcado, caja, l.Calificador1, l.Calificador2, l.Calificador3, l.Calificador4, l.Calificador5,
                       l.Cantidad, l.Cocina, l.Codigo, l.CodigoFamilia, l.Descripcion, ahora.date(), l.Grupo,
                       ahora.toString(QStringLiteral("HH:mm:ss")), impreso, l.IvaArticulo, l.Lugarpreparacion,
                       pedido.mesa, norden, l.Operador, l.Precio, l.Punitario, l.TipoArticulo, l.Puntos, npedido,
                       cliente, 0, pedido.llevar ? 1 : 0, hora});
            // Each line leaves the table only while it holds what this till
            // shows: a line charged, parked or changed by another till
            // meanwhile parks nothing.
            if (!BorraLineaMesaCantidadLeida(app, pedido.mesa, l.Nlinea, l.Cantidad, ACentimos(l.Precio)))
                throw db::DbError(db::ErrorKind::Other, QString::fromUtf16(TextoAparcadoCambiado));
        }
        // A line this till did not hold would be left behind alone.
        if (!DameLineasMesa(app, pedido.mesa).isEmpty())
            throw db::DbError(db::ErrorKind::Other,
                              QStringLiteral("La mesa tiene líneas nuevas de otro terminal; vuelva a cargarla"));
    }
    reiniciaCabecera(app, c, pedido.mesa, pedido.operador);
    tx.commit();
    return aparcado;
}

void VaciaMesaPedidos(App &app, const QString &mesa, const QString &operador)
{
    db::Connection &c = SesionPrincipal(app);
    db::Transaction tx(c);
    if (!VaciaMesa(app, mesa))
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("No se han podido borrar las líneas de la mesa"));
    reiniciaCabecera(app, c, mesa, operador);
    tx.commit();
}

int HayAlgoEnParkingPedidos(App &app)
{
    const auto cuenta = [&app] {
        db::Connection &c = SesionPrincipal(app);
        const db::Recordset rs =
            app.state<InterruptoresInicio>().ConRepartoOnline
                ? c.query(TPV_SQL("SELECT COUNT(DISTINCT Aparcado) AS cuantos FROM AparcadosPedidos WHERE Clientes <> '' "
                                  "AND NPedido <> '0' AND Comentario <> '#ANULADO'"))
                : c.query(TPV_SQL("SELECT COUNT(DISTINCT Aparcado) AS cuantos FROM AparcadosPedidos WHERE Clientes <> ''"));
        return rs.isEmpty() ? 0 : int(rs.integer(QStringLiteral("cuantos")));
    };
    // A lost link is logged, the database reconnected and the count taken
    // again; with no connection to get back the error reaches the caller.
    if (app.state<EstadoConexiones>().CadenaConexionPrincipal.isEmpty())
        return cuenta();
    int n = 0;
    ReintentaEnlace(app, [&] { n = cuenta(); }, QStringLiteral("HayAlgoEnParkingPedidos"));
    return n;
}

bool ExisteAparcadoPedido(App &app, int aparcado)
{
    const db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT Aparcado FROM AparcadosPedidos WHERE Aparcado = ?"), {aparcado});
    return !rs.isEmpty();
}

QString DameTextoCliente(App &app, const QString &cliente)
{
    QString texto;
    try {
        const db::Recordset rs = SesionPrincipal(app).query(
            TPV_SQL("SELECT Nombre, Direccion, Telefono, Observaciones FROM Clientes WHERE CodInterno = ?"), {cliente});
        if (rs.isEmpty())
            return QStringLiteral("Sin datos del cliente");
        const auto campo = [&](const char *nombre) -> std::optional<QString> {
            const QString c = QString::fromLatin1(nombre);
            if (rs.isNull(c))
                return std::nullopt;
            return rs.text(c);
        };
        texto = campo("Nombre").value_or(QString());
        const auto direccion = campo("Direccion");
        const auto telefono = campo("Telefono");
        if (direccion) {
            texto += u'\n' + *direccion;
            if (telefono)
                texto += QStringLiteral(" Telf : ") + *telefono;
        } else if (telefono) {
            texto += QStringLiteral("\n Telf : ") + *telefono;
        }
        const auto observaciones = campo("Observaciones");
        if (observaciones && *observaciones != u"Sin Observaciones")
            texto += QStringLiteral("\n Observaciones : ") + *observaciones;
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("DameTextoCliente ") + TextoErrorRegistro(e));
    }
    return texto;
}

void ModificaPedidoPedido(App &app, const QString &operador, int aparcado)
{
    SesionPrincipal(app).execute(TPV_SQL("UPDATE AparcadosPedidos SET Operador = ? WHERE Aparcado = ?"),
                                 {operador, aparcado});
}

void GrabaHoraPedido(App &app, const QString &hora, int aparcado)
{
    SesionPrincipal(app).execute(TPV_SQL("UPDATE AparcadosPedidos SET Prepago = ? WHERE Aparcado = ?"),
                                 {hora, aparcado});
}

PedidoDevuelto DevuelvePedidoAMesa(App &app, int aparcado, const QString &mesa, bool quitar,
                                   const QString &comensales, double descuento)
{
    db::Connection &c = SesionPrincipal(app);
    db::Transaction tx(c);
    // An order that stays parked is only read; one taken from the parking
    // is served once, as any origin brought to a sale: a second till
    // bringing it back waits on its rows, then finds them gone.
    if (!quitar && c.engine() == db::Engine::PostgreSQL)
        c.query(TPV_SQL_SERVIDOR("SELECT Aparcado FROM AparcadosPedidos WHERE Aparcado = ? FOR UPDATE"), {aparcado});
    db::Recordset rs = c.query(TPV_SQL("SELECT * FROM AparcadosPedidos WHERE Aparcado = ?"), {aparcado});
    if (rs.isEmpty())
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("El pedido ya no está aparcado"));
    if (quitar)
        ReclamaAparcado(app, OrigenPedidoAparcado(aparcado));
    rs.moveFirst();
    PedidoDevuelto d;
    d.Norden = TextoOCeroAparcado(rs, QStringLiteral("Norden"));
    d.Impreso = VerdadAparcado(rs, QStringLiteral("Impreso"));
    d.Operador = rs.text(QStringLiteral("Operador"));
    d.HayPrepago = !rs.isNull(QStringLiteral("Prepago"));
    d.Prepago = rs.text(QStringLiteral("Prepago")).trimmed();
    d.Clientes = TextoOCeroAparcado(rs, QStringLiteral("Clientes"));
    d.NPedido = TextoOCeroAparcado(rs, QStringLiteral("NPedido"));
    d.PedidoOnline = rs.isNull(QStringLiteral("PedidoOnline")) ? 0 : rs.integer(QStringLiteral("PedidoOnline"));
    bool esNumero = false;
    const qlonglong npedido = d.NPedido.toLongLong(&esNumero);

    c.execute(TPV_SQL("UPDATE DefMesas SET Impreso = ?, Norden = ?, Comensales = ?, Operador = ?, MesaAbierta = ? "
                      "WHERE nMesa = ?"),
              {d.Impreso, d.Norden, comensales.trimmed().toInt(), d.Operador, true, mesa});
    c.execute(TPV_SQL("UPDATE DefMesas SET Cliente = ?, Descuento = ? WHERE nMesa = ?"), {d.Clientes, descuento, mesa});
    c.execute(TPV_SQL("UPDATE DefMesas SET NPedido = ? WHERE nmesa = ?"), {esNumero ? npedido : 0, mesa});
    const QString caja = app.state<AjustesCaja>().CajaDefecto;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const LineaMesaNueva l = LineaDesdeAparcado(rs, mesa, caja, false);
        InsertaLineaMesa(app, l);
    }
    tx.commit();
    return d;
}

bool AparcarPedido(App &app)
{
    auto &venta = app.state<EstadoVenta>();
    auto &acciones = Servicio<AccionesPantallaVentas>(app);
    // The hourglass while the order is written; the notice of a failure
    // and the refreshed screen show the arrow again.
    PonPunteroEspera();
    acciones.ActivaModificacion(app, false);
    MuestraBotonTotal(app, false);

    PedidoAAparcar pedido;
    pedido.mesa = venta.MesaActual;
    pedido.lineas = venta.LineasTicket;
    pedido.llevar = app.state<EstadoPantallaVentas>().EstePedidoParaLlevar;
    pedido.hora = app.state<EstadoVenta>().HoraPreparacionPedido.trimmed();
    pedido.operador = venta.CodigoOperadorActual;
    bool aparcado = false;
    try {
        AparcaPedidoMesa(app, pedido);
        venta.PonClienteActual(QStringLiteral("0"));
        app.state<EstadoMesaAbierta>().ClienteDocumento = QStringLiteral("0");
        app.state<EstadoPantallaVentas>().LineaActual = 0;
        aparcado = true;
    } catch (const std::exception &e) {
        const QString texto = TextoFalloAparcado(e, QStringLiteral("Error al Aparcar pedidos. "));
        // Rows another till took meanwhile are logged as the park they stopped.
        EscribeLog(app, EsFalloAparcadoOtraCaja(e) ? QStringLiteral("Solo aparca ") + texto : texto);
        Aviso(app, texto);
        // Nothing was parked: the screen shows the table as the database
        // holds it, with what another till did to it.
        IntentaPaso(app, QStringLiteral("AparcarPedido "), [&] {
            cargarMesadespuesParking(app, venta.MesaActual);
            acciones.Cargagrid(app);
            app.state<EstadoPantallaVentas>().LineaActual = venta.SiguienteLinea - 1;
            acciones.Colocacursor(app);
        });
    }
    PonPunteroNormal();
    acciones.ContarAparcadosPedidos(app);
    acciones.ActivaModificacion(app, false);
    acciones.PonerFocoCodigo(app);
    return aparcado;
}

} // namespace tpv
