#include "sales/presupuesto_mesa.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/documento_servido.h"
#include "core/lineas_mesa.h"
#include "core/mesas_tienda.h"
#include "platform/connection.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "state/ajustes_caja.h"
#include "core/venta_abierta.h"

#include <QDate>

namespace tpv {

namespace {

// The place of `actual` for the budget's table (its series, prices with or
// without VAT, tariffs); the shop's own place when it has none.
QString lugarPresupuesto(App &app, const QString &actual)
{
    const db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL("SELECT Lugar FROM DefMesas WHERE nMesa = ?"), {actual});
    QString lugar = rs.isEmpty() ? QString() : rs.text(QStringLiteral("Lugar")).trimmed();
    if (lugar.isEmpty()) {
        CreaLugarTienda(app);
        lugar = QStringLiteral("X001");
    }
    return lugar;
}

// The budget's table row, kept off the plan, in one statement that leaves a
// row another till made alone: two tills bringing the budget at once never
// clash on its key.
void creaMesaPresupuesto(App &app, const QString &mesa, const QString &lugar, qint64 npre)
{
    db::Connection &c = SesionPrincipal(app);
    c.execute(
        c.engine() == db::Engine::PostgreSQL
            ? TPV_SQL_SERVIDOR("INSERT INTO DefMesas (Comensales, Descripcion, Fecha, Foto, Impreso, Lugar, MesaAbierta, "
                               "nMesa, Norden, Operador, PosX, PosY, Ancho, Largo, Visible, Prepago, Codigo) "
                               "VALUES (0, ?, ?, 'SINFOTO', ?, ?, ?, ?, '0', '0', 0, 0, 900, 900, ?, '0', ?) "
                               "ON CONFLICT (nMesa) DO NOTHING")
            : TPV_SQL_ESCRITORIO("INSERT OR IGNORE INTO DefMesas (Comensales, Descripcion, Fecha, Foto, Impreso, Lugar, "
                                 "MesaAbierta, nMesa, Norden, Operador, PosX, PosY, Ancho, Largo, Visible, Prepago, Codigo) "
                                 "VALUES (0, ?, ?, 'SINFOTO', ?, ?, ?, ?, '0', '0', 0, 0, 900, 900, ?, '0', ?)"),
        {QStringLiteral("Presupuesto ") + QString::number(npre), QDate(2001, 1, 1), false, lugar, false, mesa, false,
         mesa.toInt()});
}

// Whether the prices of service place `lugar` include VAT (a missing
// place or an unset flag counts as not).
bool ivaIncluidoLugar(App &app, const QString &lugar)
{
    const db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL("SELECT IvaIncluido FROM LugaresServicios WHERE Codigo = ?"), {lugar});
    return !rs.isEmpty() && !rs.isNull(QStringLiteral("IvaIncluido")) && rs.yes(QStringLiteral("IvaIncluido"));
}

} // namespace

QString TraePresupuestoAMesa(App &app, qint64 npre, const QList<LineaVenta> &lineas)
{
    const QString mesa = MesaPresupuesto(npre);
    db::Connection &c = SesionPrincipal(app);
    CompruebaPresupuestoPendiente(app, npre);
    const QString lugar = lugarPresupuesto(app, app.state<EstadoVenta>().MesaActual);
    // The desktop file keeps a line table per table; the shop's helper
    // would also add the shop's place to the plan.
    AseguraTablaLineasMesa(app, mesa);

    const auto &caja = app.state<AjustesCaja>();
    const auto &venta = app.state<EstadoVenta>();
    const QDateTime ahora = app.clock().now();
    db::Transaction tx(c);
    // The table's row first: a second till bringing the same budget waits
    // here and then finds its lines on the table.
    creaMesaPresupuesto(app, mesa, lugar, npre);
    c.execute(TPV_SQL("UPDATE DefMesas SET Cliente = Cliente WHERE nMesa = ?"), {mesa});
    CompruebaPresupuestoPendiente(app, npre);
    if (DameLineasMesa(app, mesa).isEmpty()) {
        for (const LineaVenta &l : lineas) {
            LineaMesaNueva f;
            f.Caja = caja.CajaDefecto;
            f.Cantidad = l.Cantidad;
            f.Codigo = l.CodigoArticulo;
            f.CodigoFamilia = l.CodigoFamilia;
            f.Descripcion = l.Descripcion;
            f.Fecha = ahora.date();
            f.Hora = QTime(ahora.time().hour(), ahora.time().minute(), ahora.time().second());
            f.Grupo = QStringLiteral("0");
            f.IvaArticulo = l.IvaArticulo;
            f.NMESA = mesa;
            f.Operador = venta.CodigoOperadorActual.isEmpty() ? caja.OperadorDefecto : venta.CodigoOperadorActual;
            // The amount as the budget stored it for the quantity chosen.
            f.Precio = DeCentimos(l.Numerico);
            f.Punitario = l.PUnitario;
            f.TipoArticulo = l.TipoArticulo.isEmpty() ? QStringLiteral("N") : l.TipoArticulo;
            InsertaLineaMesa(app, f);
        }
        const db::Recordset pre =
            c.query(TPV_SQL("SELECT DniCliente, IVa FROM presupuesto WHERE npre = ?"), {npre});
        const QString cliente = pre.text(QStringLiteral("DniCliente")).trimmed();
        // A budget that carries its VAT apart priced its lines without it:
        // the table turns its place's VAT round where the two differ, so
        // the closing adds the VAT the budget asks, and none to a budget
        // priced with it.
        const bool sinIvaPresupuesto = !pre.isNull(QStringLiteral("IVa")) && pre.number(QStringLiteral("IVa")) > 0;
        const bool desactivaIva = ivaIncluidoLugar(app, lugar) == sinIvaPresupuesto;
        // Open with its lines, so that the sales screen takes its customer.
        c.execute(TPV_SQL("UPDATE DefMesas SET Cliente = ?, Descuento = 0, DesactivaIva = ?, Avisado = ?, Fecha = ?, Hora = ?, "
                          "MesaAbierta = ?, HoraFin = 'SinHora' WHERE nMesa = ?"),
                  {cliente.isEmpty() ? QStringLiteral("0") : cliente, desactivaIva, false, ahora.date(),
                   ahora.toString(QStringLiteral("HH:mm")), true, mesa});
    }
    tx.commit();
    return mesa;
}

} // namespace tpv
