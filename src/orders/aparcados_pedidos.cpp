#include "orders/aparcados_pedidos.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/lineas_mesa.h"
#include "core/registro_diario.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "sales/acciones_pantalla_ventas.h"
#include "sales/caja_codigo.h"
#include "sales/estado_mesa_abierta.h"
#include "sales/total_mesa.h"
#include "state/ajustes_caja.h"
#include "state/estado_pantalla_ventas.h"
#include "state/estado_venta.h"
#include "core/mensajes.h"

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

QString textoCabecera(const db::Recordset &rs, const QString &campo)
{
    if (rs.isEmpty() || rs.isNull(campo))
        return QStringLiteral("0");
    const QString v = rs.text(campo).trimmed();
    return v.isEmpty() ? QStringLiteral("0") : v;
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
    // Tills parking at the same moment take their numbers one after the
    // other: on the server a transaction lock under a fixed key of this
    // program's own; the desktop file takes its write lock at the begin.
    if (c.engine() == db::Engine::PostgreSQL)
        c.query(TPV_SQL_SERVIDOR("SELECT pg_advisory_xact_lock(7470765) AS turno"));

    const db::Recordset cabecera =
        c.query(TPV_SQL("SELECT Norden, Cliente FROM DefMesas WHERE nMesa = ?"), {pedido.mesa});
    const QString norden = textoCabecera(cabecera, QStringLiteral("Norden"));
    const QString cliente = textoCabecera(cabecera, QStringLiteral("Cliente"));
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
            BorraLineaMesa(app, pedido.mesa, l.Nlinea);
        }
        // A line this till did not hold would be left behind alone.
        if (!DameLineasMesa(app, pedido.mesa).isEmpty())
            throw db::DbError(db::ErrorKind::Other,
                              QStringLiteral("La mesa tiene líneas nuevas de otro terminal; vuelva a cargarla"));
    }
    BorraObservaParkingMesa(app, pedido.mesa);
    c.execute(TPV_SQL("UPDATE DefMesas SET NPedido = ? WHERE nmesa = ?"), {0, pedido.mesa});
    c.execute(TPV_SQL("UPDATE DefMesas SET Impreso = ?, Norden = ?, Comensales = ?, Operador = ?, MesaAbierta = ? "
                      "WHERE nMesa = ?"),
              {false, QStringLiteral("0"), 1, pedido.operador, false, pedido.mesa});
    c.execute(TPV_SQL("UPDATE DefMesas SET Cliente = ?, Descuento = ? WHERE nMesa = ?"),
              {QStringLiteral("0"), 0, pedido.mesa});
    tx.commit();
    return aparcado;
}

int HayAlgoEnParkingPedidos(App &app)
{
    const db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT COUNT(DISTINCT Aparcado) AS cuantos FROM AparcadosPedidos WHERE Clientes IS NOT NULL AND Clientes <> ''"));
    return rs.isEmpty() ? 0 : int(rs.integer(QStringLiteral("cuantos")));
}

bool AparcarPedido(App &app)
{
    auto &venta = app.state<EstadoVenta>();
    auto &acciones = app.state<AccionesPantallaVentas>();
    if (acciones.ActivaModificacion)
        acciones.ActivaModificacion(app, false);
    MuestraBotonTotal(app, false);

    PedidoAAparcar pedido;
    pedido.mesa = venta.MesaActual;
    pedido.lineas = venta.LineasTicket;
    pedido.llevar = app.state<EstadoPantallaVentas>().EstePedidoParaLlevar;
    pedido.hora = app.state<EstadoDialogos>().HoraPreparacion.trimmed();
    pedido.operador = venta.CodigoOperadorActual;
    bool aparcado = false;
    try {
        AparcaPedidoMesa(app, pedido);
        venta.ClienteActual = QStringLiteral("0");
        app.state<EstadoMesaAbierta>().ClienteDocumento = QStringLiteral("0");
        app.state<EstadoPantallaVentas>().LineaActual = 0;
        aparcado = true;
    } catch (const std::exception &e) {
        const QString texto = QStringLiteral("Error al Aparcar pedidos. ") + TextoError(e);
        EscribeLog(app, texto);
        Aviso(app, texto);
    }
    if (acciones.ContarAparcadosPedidos)
        acciones.ContarAparcadosPedidos(app);
    if (acciones.ActivaModificacion)
        acciones.ActivaModificacion(app, false);
    PonerFocoCodigo(app);
    return aparcado;
}

} // namespace tpv
