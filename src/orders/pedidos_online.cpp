#include "orders/pedidos_online.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/numeracion.h"
#include "core/registro_diario.h"
#include "orders/aparcados_pedidos.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "services/pedidos_online.h"
#include "state/ajustes_caja.h"

#include <QDateTime>

namespace tpv {

namespace {

QString logPedidosOnline(App &app)
{
    return app.folder().file(QStringLiteral("Log_pedidos.dat"));
}

QString textoPedidoOnline(const db::Recordset &rs, const QString &campo)
{
    return rs.isNull(campo) ? QString() : rs.text(campo).trimmed();
}

QString fechaTextoPedidoOnline(const QVariant &v)
{
    const QDateTime dt = v.toDateTime();
    if (dt.isValid())
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}

void anadePedidoOnline(QStringList &lista, const QString &id)
{
    if (!id.isEmpty() && id != u"0" && !lista.contains(id))
        lista << id;
}

// The next customer code: the highest numeric code plus one.
QString siguienteClientePedidoOnline(db::Connection &c)
{
    db::Recordset rs = c.query(TPV_SQL("SELECT CodInterno FROM Clientes"));
    qlonglong maximo = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        bool ok = false;
        const qlonglong n = rs.text(QStringLiteral("CodInterno")).trimmed().toLongLong(&ok);
        if (ok && n > maximo)
            maximo = n;
    }
    return QString::number(maximo + 1);
}

} // namespace

QString TextoListaPedidos(const QStringList &ids)
{
    QString t;
    for (const QString &id : ids)
        t += u'#' + id;
    return t;
}

QList<PedidoOnlineAviso> DamePedidosOnlineAvisos(App &app, const QStringList &ids)
{
    db::Connection &c = SesionPrincipal(app);
    QList<PedidoOnlineAviso> lista;
    QStringList vistos;
    for (const QString &id : ids) {
        if (vistos.contains(id))
            continue;
        vistos << id;
        db::Recordset rs = c.query(TPV_SQL("SELECT * FROM pedidoonline WHERE idexterno = ?"), {id});
        if (rs.isEmpty())
            continue;
        rs.moveFirst();
        PedidoOnlineAviso p;
        p.IdExterno = id;
        p.Nombre = textoPedidoOnline(rs, QStringLiteral("nombre")) + u' ' + textoPedidoOnline(rs, QStringLiteral("apellidos"));
        p.EmpresaReparto = textoPedidoOnline(rs, QStringLiteral("empresareparto"));
        p.Tipo = textoPedidoOnline(rs, QStringLiteral("tipo"));
        p.FormaPago = textoPedidoOnline(rs, QStringLiteral("formapago"));
        p.Total = rs.isNull(QStringLiteral("total")) ? 0 : rs.number(QStringLiteral("total"));
        p.Pagado = !rs.isNull(QStringLiteral("pagado")) && rs.yes(QStringLiteral("pagado"));
        p.FechaPedido = fechaTextoPedidoOnline(rs.value(QStringLiteral("fechapedido")));
        p.Estado = textoPedidoOnline(rs, QStringLiteral("estado"));
        lista << p;
    }
    return lista;
}

PedidosOnlineEsperando DamePedidosOnlineEsperando(App &app)
{
    db::Connection &c = SesionPrincipal(app);
    PedidosOnlineEsperando e;
    db::Recordset rs = c.query(TPV_SQL("SELECT PedidoOnline, Comentario FROM AparcadosPedidos "
                                       "WHERE PedidoOnline <> 0 AND Tratado = ? ORDER BY Aparcado"),
                               {false});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString id = rs.text(QStringLiteral("PedidoOnline"));
        if (textoPedidoOnline(rs, QStringLiteral("Comentario")) == u"#ANULADO")
            anadePedidoOnline(e.Cancelaciones, id);
        else
            anadePedidoOnline(e.Nuevos, id);
    }
    for (qsizetype i = 0; i < e.Nuevos.size();) {
        const QString id = e.Nuevos.at(i);
        if (c.query(TPV_SQL("SELECT idexterno FROM pedidoonline WHERE idexterno = ?"), {id}).isEmpty()) {
            EscribeLog(app, QStringLiteral("error hay un pedido sin pedidoonline. ") + id);
            c.execute(TPV_SQL("DELETE FROM AparcadosPedidos WHERE PedidoOnline = ?"), {id.toLongLong()});
            e.Nuevos.removeAt(i);
        } else {
            ++i;
        }
    }
    db::Recordset pendientes =
        c.query(TPV_SQL("SELECT idexterno FROM pedidoonline WHERE estado = 'PENDIENTE_CANCELAR' ORDER BY id"));
    for (pendientes.moveFirst(); !pendientes.eof(); pendientes.moveNext())
        anadePedidoOnline(e.Cancelaciones, textoPedidoOnline(pendientes, QStringLiteral("idexterno")));
    return e;
}

void MarcaPedidosTratados(App &app, const QString &lista)
{
    for (const QString &t : ElementosListaPedidos(lista)) {
        bool ok = false;
        const qlonglong id = t.toLongLong(&ok);
        if (!ok)
            return;
        try {
            SesionPrincipal(app).execute(TPV_SQL("UPDATE AparcadosPedidos SET Tratado = ? WHERE PedidoOnline = ?"),
                                         {true, id});
        } catch (const std::exception &) {
            return;
        }
    }
}

QString DameMarketPedidoOnline(App &app, qlonglong pedido)
{
    try {
        db::Recordset rs = SesionPrincipal(app).query(
            TPV_SQL("SELECT nombremarket, codigomarket FROM pedidoonline WHERE idexterno = ?"), {QString::number(pedido)});
        if (rs.isEmpty())
            return {};
        rs.moveFirst();
        return textoPedidoOnline(rs, QStringLiteral("nombremarket")) + QStringLiteral(" [")
               + (rs.isNull(QStringLiteral("codigomarket")) ? QString() : rs.text(QStringLiteral("codigomarket")))
               + u']';
    } catch (const std::exception &) {
        return {};
    }
}

bool PedidoOnlinePagado(App &app, qlonglong pedido)
{
    try {
        const db::Recordset rs = SesionPrincipal(app).query(
            TPV_SQL("SELECT pagado FROM pedidoonline WHERE idexterno = ?"), {QString::number(pedido)});
        return !rs.isEmpty() && !rs.isNull(QStringLiteral("pagado")) && rs.yes(QStringLiteral("pagado"));
    } catch (const std::exception &) {
        return false;
    }
}

void PonObservacionesCliente(App &app, const QString &cliente, const QString &texto)
{
    SesionPrincipal(app).execute(TPV_SQL("UPDATE Clientes SET Observaciones = ? WHERE CodInterno = ?"), {texto, cliente});
}

QString DameCodInternoPorDni(App &app, const QString &dni)
{
    try {
        const db::Recordset rs = SesionPrincipal(app).query(
            TPV_SQL("SELECT CodInterno FROM Clientes WHERE UPPER(Dni) = UPPER(?) ORDER BY CodInterno"), {dni});
        return rs.isEmpty() ? QString() : rs.text(QStringLiteral("CodInterno"));
    } catch (const std::exception &) {
        return {};
    }
}

qlonglong AceptaPedidoOnline(App &app, const QString &id, bool tiendaWeb)
{
    bool esNumero = false;
    const qlonglong numeroId = id.toLongLong(&esNumero);
    if (!esNumero)
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("Número de pedido online no válido"));
    db::Connection &c = SesionPrincipal(app);
    db::Transaction tx(c);
    // A second till accepting the same order waits here and then finds its
    // lines handled (the desktop file is locked at the begin).
    if (c.engine() == db::Engine::PostgreSQL)
        c.query(TPV_SQL_SERVIDOR("SELECT PedidoOnline FROM AparcadosPedidos WHERE PedidoOnline = ? FOR UPDATE"),
                {numeroId});
    db::Recordset lineas = c.query(
        TPV_SQL("SELECT Aparcado FROM AparcadosPedidos WHERE PedidoOnline = ? AND Tratado = ?"), {numeroId, false});
    if (lineas.isEmpty())
        return 0;
    db::Recordset cab = c.query(TPV_SQL("SELECT * FROM pedidoonline WHERE idexterno = ?"), {id});
    if (cab.isEmpty())
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("El pedido online no tiene cabecera"));
    cab.moveFirst();
    const QString calle = textoPedidoOnline(cab, QStringLiteral("calle"));
    const QString poblacion = textoPedidoOnline(cab, QStringLiteral("poblacion"));
    const QString nombre = textoPedidoOnline(cab, QStringLiteral("nombre")) + u' ' + textoPedidoOnline(cab, QStringLiteral("apellidos"));
    const QString telefono = textoPedidoOnline(cab, QStringLiteral("telefono"));
    const QString comentario = textoPedidoOnline(cab, QStringLiteral("comentario"));
    const QString empresa = textoPedidoOnline(cab, QStringLiteral("empresareparto"));
    const QString market = textoPedidoOnline(cab, QStringLiteral("codigomarket"));
    const QString dni = textoPedidoOnline(cab, QStringLiteral("dni"));
    const QString log = logPedidosOnline(app);
    EscribeLogFichero(app, log, (tiendaWeb ? QStringLiteral("Pedido woocomerce n") : QStringLiteral("Pedido online n")) + id);
    EscribeLogFichero(app, log, calle + u' ' + poblacion);
    EscribeLogFichero(app, log, nombre);
    if (!market.isEmpty())
        EscribeLogFichero(app, log, QStringLiteral("Codigo Market ") + market);

    const qlonglong numero = AvanzaContadorDocumentos(app, QStringLiteral("PD"));
    QString cliente = tiendaWeb ? DameCodInternoPorDni(app, dni) : QString();
    if (cliente.isEmpty()) {
        cliente = siguienteClientePedidoOnline(c);
        // The platform's texts are cut to what the customer's columns hold.
        c.execute(TPV_SQL("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni, Direccion, poblacion, provincia, "
                          "Telefono, Observaciones, fax, email, FechaAlta, DireccionPedido, PoblacionPedido, CodigoPostal, "
                          "Descuento, Puntos, CodigoEmpresa, TarifaPresupuesto) "
                          "VALUES (?, '0', ?, ?, ?, ?, '-', ?, ?, ?, ?, ?, ?, ?, '0', 0, 0, '0', '1')"),
                  {cliente, nombre.left(100), tiendaWeb ? dni.left(20) : QStringLiteral("0"), calle.left(100),
                   poblacion.left(50), telefono.left(30), comentario,
                   tiendaWeb ? QString() : QStringLiteral("TEMPORAL"), empresa.left(100),
                   app.clock().now().date().toString(QStringLiteral("dd/MM/yyyy")), calle.left(50), poblacion.left(50)});
    }
    // Lines the connector wrote without a parking number get a free one.
    lineas.moveFirst();
    if (lineas.isNull(QStringLiteral("Aparcado")) || lineas.integer(QStringLiteral("Aparcado")) == 0)
        c.execute(TPV_SQL("UPDATE AparcadosPedidos SET Aparcado = ? WHERE PedidoOnline = ?"),
                  {DameAparcadoPedidoLibre(app), numeroId});
    c.execute(TPV_SQL("UPDATE AparcadosPedidos SET NMESA = ?, NPedido = ?, Clientes = ?, Cocina = ?, Tratado = ? "
                      "WHERE PedidoOnline = ?"),
              {app.state<AjustesCaja>().PedidosMesa, QString::number(numero), cliente, true, true, numeroId});
    tx.commit();
    return numero;
}

namespace {

void aceptaListaPedidosOnline(App &app, const QString &lista, bool tiendaWeb)
{
    for (const QString &id : ElementosListaPedidos(lista)) {
        try {
            AceptaPedidoOnline(app, id, tiendaWeb);
            EnviaEstadoPedidoOnline(app, id, 2, QStringLiteral("Preparando"), QString());
        } catch (const std::exception &e) {
            const QString log = logPedidosOnline(app);
            EscribeLogFichero(app, log,
                              tiendaWeb ? QStringLiteral("Error Aceptar pedidos woocomerce online")
                                        : QStringLiteral("Error Aceptar pedidos online"));
            EscribeLogFichero(app, log, QStringLiteral("n pedido ") + id);
            EscribeLogFichero(app, log, TextoError(e));
            return;
        }
    }
}

} // namespace

void AceptaPedidosOnline(App &app, const QString &lista)
{
    aceptaListaPedidosOnline(app, lista, false);
}

void AceptaPedidosWooCommerce(App &app, const QString &lista)
{
    aceptaListaPedidosOnline(app, lista, true);
}

} // namespace tpv
