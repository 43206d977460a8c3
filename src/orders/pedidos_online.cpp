/*
 * Carries online orders from the tables that hold them, pedidoonline for the header and
 * AparcadosPedidos for the lines, to the kitchen, and reports their state to the connector.
 * SincronizaPedidosOnline makes a whole pass: cancellations are prepared, new orders checked and,
 * if already accepted, taken in, and then cancellation notices go out. AceptaPedidosOnline and
 * AceptaPedidosWooCommerce take in a given list instead. Tratado on the lines is the mark the
 * tills share: false waits, true is handled. AceptaPedidoOnline commits its work before the
 * kitchen send and the notice to the connector.
 */
#include "orders/pedidos_online.h"
#include "platform/schema.h"

#include "customers/datos_clientes.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/avisos.h"
#include "core/dialecto_sql.h"
#include "core/errores.h"
#include "core/numeracion.h"
#include "core/registro_diario.h"
#include "orders/aparcados_pedidos.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "core/descripcion_calificador.h"
#include "core/formato.h"
#include "platform/vb_format.h"
#include "orders/ticket_cocina_online.h"
#include "services/conector_pedidos_online.h"
#include "state/ajustes_caja.h"
#include "state/despacho_cocina.h"
#include "core/venta_abierta.h"
#include "state/parametros_filas_creadas.h"

#include <QDateTime>
#include <optional>
#include <QFileInfo>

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

// A value Qt cannot read as a date and time goes on as its own text, so a null gives an empty
// text.
QString fechaTextoPedidoOnline(const QVariant &v)
{
    const QDateTime dt = v.toDateTime();
    if (dt.isValid())
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}

// Turns lines into orders: an order with three lines comes three times from the query and is
// listed once, at the place of its first line. The id "0" belongs to lines parked at the tills and
// is dropped.
void anadePedidoOnline(QStringList &lista, const QString &id)
{
    if (!id.isEmpty() && id != u"0" && !lista.contains(id))
        lista << id;
}

// The customer's name of an order: "Sin nombre" without a first name, the
// surnames after a blank when there are some.
QString nombrePedidoOnline(const db::Recordset &rs)
{
    // Only a null brings "Sin nombre"; a first name stored as blank stays blank.
    QString nombre = rs.isNull(QStringLiteral("nombre")) ? QStringLiteral("Sin nombre") : rs.text(QStringLiteral("nombre")).trimmed();
    if (!rs.isNull(QStringLiteral("apellidos")))
        nombre += u' ' + rs.text(QStringLiteral("apellidos")).trimmed();
    return nombre;
}

// The platform name of an order: its market, "Pedido online" for the own shop.
QString EmpresaPedidoOnline(const QString &nombreMarket)
{
    return nombreMarket.isEmpty() ? QStringLiteral("Pedido online") : nombreMarket;
}

// Refuses an online order the till will not take in: its lines are
// dropped (nothing of it is stored), its header is marked refused, the
// connector is told it is cancelled with the reason, and so is the screen.
void rechazaPedidoOnline(App &app, const QString &id, const QString &motivo)
{
    db::Connection &c = SesionPrincipal(app);
    {
        // The refusal is committed before the connector is called, so a slow or failed call
        // neither holds the rows nor undoes it. With its waiting lines gone, the order does not
        // come up again in the next pass.
        db::Transaction tx(c);
        c.execute(TPV_SQL("DELETE FROM AparcadosPedidos WHERE PedidoOnline = ? AND Tratado = ?"), {id.toLongLong(), false});
        // Only the stored reason is cut to 255 characters; the log, the connector and the screen
        // get it whole.
        c.execute(TPV_SQL("UPDATE pedidoonline SET estado = 'RECHAZADO', comentariocancelacion = ? WHERE idexterno = ?"),
                  {motivo.left(255), id});
        tx.commit();
    }
    const QString log = logPedidosOnline(app);
    EscribeLogFichero(app, log, QStringLiteral("Pedido online rechazado n") + id);
    EscribeLogFichero(app, log, motivo);
    const QString texto = QStringLiteral("Pedido rechazado: ") + motivo;
    const auto enviado = IntentaPaso(app, QStringLiteral("Rechazo pedido online "),
                                     [&] { return EnviaEstadoPedidoOnline(app, id, 4, texto, QString()); });
    QString aviso = QStringLiteral("El pedido online ") + id + QStringLiteral(" no se ha aceptado") + u'\r' + motivo;
    // Two failures are covered: the step threw, so there is no value, or the connector answered
    // something other than 0. The refusal stands in both cases and the user is told.
    if (!enviado || enviado.valor() != 0)
        aviso += u'\r' + QStringLiteral("No se ha podido avisar al conector de pedidos");
    Aviso(app, aviso);
}

} // namespace

// Stops at the first line it objects to, so one bad line refuses the whole order. The recordset
// must bring Codigo, Existe, Cantidad, Precio and Punitario, and also Nlinea when `numeradas` is
// true; otherwise the lines are counted from 1. An empty answer means no objection, which is also
// the result for a recordset without lines.
QString MotivoRechazoLineasPedido(db::Recordset &rs, bool numeradas)
{
    int orden = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ++orden;
        const QString linea = QStringLiteral("Línea ")
                              + (numeradas ? rs.text(QStringLiteral("Nlinea")) : QString::number(orden))
                              + QStringLiteral(": ");
        const QString codigo = rs.isNull(QStringLiteral("Codigo")) ? QString() : rs.text(QStringLiteral("Codigo")).trimmed();
        if (codigo.isEmpty())
            return linea + QStringLiteral("falta el artículo");
        if (rs.number(QStringLiteral("Existe")) == 0)
            return linea + QStringLiteral("el artículo ") + codigo + QStringLiteral(" no existe");
        if (rs.isNull(QStringLiteral("Cantidad")) || rs.number(QStringLiteral("Cantidad")) <= 0)
            return linea + QStringLiteral("la cantidad no es válida");
        // A price of 0 is accepted, unlike a quantity of 0. The line price must be there, while a
        // null unit price passes.
        if (rs.isNull(QStringLiteral("Precio")) || rs.number(QStringLiteral("Precio")) < 0
            || (!rs.isNull(QStringLiteral("Punitario")) && rs.number(QStringLiteral("Punitario")) < 0))
            return linea + QStringLiteral("el precio no es válido");
    }
    return {};
}

QString MotivoRechazoPedidoOnline(App &app, qlonglong id)
{
    db::Connection &c = SesionPrincipal(app);
    // The subquery counts the articles with that code instead of joining them, so a line with an
    // unknown code stays in the result with Existe 0 and can be named in the reason.
    db::Recordset rs = c.query(TPV_SQL("SELECT a.Nlinea, a.Codigo, a.Cantidad, a.Precio, a.Punitario, "
                                       "(SELECT COUNT(*) FROM MaestroArticulos m WHERE m.Codigo = a.Codigo) AS Existe "
                                       "FROM AparcadosPedidos a WHERE a.PedidoOnline = ? AND a.Tratado = ? ORDER BY a.Nlinea"),
                               {id, false});
    return MotivoRechazoLineasPedido(rs, true);
}

// Each id carries its own mark in front: 12 and 15 give "#12#15", and no ids give an empty text.
// EstaEnListaAvisos relies on that leading mark.
QString TextoListaPedidos(const QStringList &ids)
{
    QString t;
    for (const QString &id : ids)
        t += u'#' + id;
    return t;
}

// The rows follow the order of `ids`. A repeated id gives one row and an id without a header gives
// none, so the result can be shorter than the list and must not be matched to it by position.
QList<PedidoOnlineAviso> DamePedidosOnlineAvisos(App &app, const QStringList &ids)
{
    db::Connection &c = SesionPrincipal(app);
    QList<PedidoOnlineAviso> lista;
    QStringList vistos;
    for (const QString &id : ids) {
        if (vistos.contains(id))
            continue;
        vistos << id;
        // An id whose look-up fails gets no row; the others still do.
        std::optional<db::Recordset> leido;
        try {
            leido.emplace(c.query(TPV_SQL("SELECT * FROM pedidoonline WHERE idexterno = ?"), {id}));
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("CargaPedidosOnline ") + id + TextoErrorRegistro(e));
            continue;
        }
        db::Recordset &rs = *leido;
        if (rs.isEmpty())
            continue;
        rs.moveFirst();
        PedidoOnlineAviso p;
        p.IdExterno = id;
        p.Nombre = textoPedidoOnline(rs, QStringLiteral("nombre")) + u' ' + textoPedidoOnline(rs, QStringLiteral("apellidos"));
        p.EmpresaReparto = textoPedidoOnline(rs, QStringLiteral("empresareparto"));
        p.Tipo = textoPedidoOnline(rs, QStringLiteral("tipo"));
        p.FormaPago = textoPedidoOnline(rs, QStringLiteral("formapago"));
        p.Total = rs.isNull(QStringLiteral("total")) ? 0 : ACentimos(rs.number(QStringLiteral("total")));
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
        // "#ANULADO" is what ProcesaCancelacionesPedidos writes on the lines of an accepted order
        // when it sets Tratado back to false. Without this test such an order would be shown as a
        // new one.
        if (textoPedidoOnline(rs, QStringLiteral("Comentario")) == u"#ANULADO")
            anadePedidoOnline(e.Cancelaciones, id);
        else
            anadePedidoOnline(e.Nuevos, id);
    }
    // The index moves on only when nothing is removed: after removeAt(i) the next order already
    // stands at place i.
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
    // The header state is asked as well, because the lines of a pending cancellation may be
    // handled already or deleted. An order found both ways is listed once.
    db::Recordset pendientes =
        c.query(TPV_SQL("SELECT idexterno FROM pedidoonline WHERE estado = 'PENDIENTE_CANCELAR' ORDER BY id"));
    for (pendientes.moveFirst(); !pendientes.eof(); pendientes.moveNext())
        anadePedidoOnline(e.Cancelaciones, textoPedidoOnline(pendientes, QStringLiteral("idexterno")));
    return e;
}

// Stops at the first entry that is not a number or whose update fails. Each update stands by
// itself, so the orders before it stay marked and those after it are untouched; the caller gets no
// error.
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
        // The text is the market's name followed by its code in brackets. A header with neither
        // gives " []", while an empty answer means no header or a failed read.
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
        // Only a stored yes counts as paid: an unknown order, a null and a failed read all answer
        // false.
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
    // An order that gives no DNI names no customer: it would otherwise be
    // handed to whoever else has none.
    if (dni.trimmed().isEmpty())
        return {};
    try {
        // Letter case is ignored. If several customers share the DNI, the first CodInterno in the
        // database's order is taken, so the answer does not change from one call to the next.
        const db::Recordset rs = SesionPrincipal(app).query(
            TPV_SQL("SELECT CodInterno FROM Clientes WHERE UPPER(Dni) = UPPER(?) ORDER BY CodInterno"), {dni});
        return rs.isEmpty() ? QString() : rs.text(QStringLiteral("CodInterno"));
    } catch (const std::exception &) {
        return {};
    }
}

// The result has three readings. A filled `rechazo` means the order was refused, `numero` 0
// without a reason means there was nothing left to accept, and any other number means it was
// accepted. An id that is not a number, or an order with lines but no header, throws instead.
PedidoOnlineAceptado AceptaPedidoOnline(App &app, const QString &id, OrigenPedidoOnline origen)
{
    const bool tiendaWeb = origen == OrigenPedidoOnline::TiendaWeb;
    const bool sincro = origen == OrigenPedidoOnline::Sincronizacion;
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
    // Read after the lock: once the other till has committed, its lines carry Tratado true and
    // this query finds none.
    db::Recordset lineas = c.query(
        TPV_SQL("SELECT Aparcado FROM AparcadosPedidos WHERE PedidoOnline = ? AND Tratado = ?"), {numeroId, false});
    if (lineas.isEmpty())
        return {};
    db::Recordset cab = c.query(TPV_SQL("SELECT * FROM pedidoonline WHERE idexterno = ?"), {id});
    if (cab.isEmpty())
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("El pedido online no tiene cabecera"));
    // What comes from outside is checked before anything is written.
    if (const QString motivo = MotivoRechazoPedidoOnline(app, numeroId); !motivo.isEmpty()) {
        // The refusal is only reported here. The caller carries it out with rechazaPedidoOnline,
        // which opens its own transaction and calls the connector once this one has ended.
        PedidoOnlineAceptado rechazado;
        rechazado.rechazo = motivo;
        return rechazado;
    }
    cab.moveFirst();
    const QString calle = textoPedidoOnline(cab, QStringLiteral("calle"));
    const QString poblacion = textoPedidoOnline(cab, QStringLiteral("poblacion"));
    const QString nombre = sincro ? nombrePedidoOnline(cab)
                                  : textoPedidoOnline(cab, QStringLiteral("nombre")) + u' '
                                        + textoPedidoOnline(cab, QStringLiteral("apellidos"));
    const QString telefono = textoPedidoOnline(cab, QStringLiteral("telefono"));
    const QString comentario = textoPedidoOnline(cab, QStringLiteral("comentario"));
    const QString market = textoPedidoOnline(cab, QStringLiteral("codigomarket"));
    const QString dni = textoPedidoOnline(cab, QStringLiteral("dni"));
    const QString tipo = textoPedidoOnline(cab, QStringLiteral("tipo")).toUpper();
    const bool pagado = !cab.isNull(QStringLiteral("pagado")) && cab.yes(QStringLiteral("pagado"));
    const QString empresa = sincro ? EmpresaPedidoOnline(textoPedidoOnline(cab, QStringLiteral("nombremarket")))
                                   : textoPedidoOnline(cab, QStringLiteral("empresareparto"));

    PedidoOnlineAceptado aceptado;
    aceptado.fechaPedido = fechaTextoPedidoOnline(cab.value(QStringLiteral("fechapedido")));
    // `tipo` is in upper case by now. Web shop orders set `llevar` whatever their type; the others
    // set it unless the type is COLLECTION, so an empty type sets it too.
    aceptado.llevar = tiendaWeb || tipo != u"COLLECTION";
    aceptado.origen = empresa + u'#' + market;
    aceptado.comentario = comentario;
    QString textoTipo;
    // A synchronised order of some other type carries the type along in words: a type "Mesa 4"
    // gives "Pedido Mesa 4", added to the comment for the kitchen and, further down, to the
    // comment of the lines.
    if (sincro && tipo != u"COLLECTION" && tipo != u"DELIVERY") {
        textoTipo = QStringLiteral("Pedido ") + textoPedidoOnline(cab, QStringLiteral("tipo"));
        aceptado.comentario = comentario + u' ' + textoTipo;
    }
    // SincronizaPedidosOnline has already logged these data before calling, so its orders are left
    // out to avoid logging them twice.
    if (!sincro) {
        const QString log = logPedidosOnline(app);
        EscribeLogFichero(app, log,
                          (tiendaWeb ? QStringLiteral("Pedido woocomerce n") : QStringLiteral("Pedido online n")) + id);
        EscribeLogFichero(app, log, calle + u' ' + poblacion);
        EscribeLogFichero(app, log, nombre);
        if (!market.isEmpty())
            EscribeLogFichero(app, log, QStringLiteral("Codigo Market ") + market);
    }

    // Taken after the checks, so an order that is refused or already handled uses up no number.
    aceptado.numero = AvanzaContadorDocumentos(app, QStringLiteral("PD"));
    // Only web shop orders look for an existing customer, by DNI. For the other origins `cliente`
    // is empty here, so each accepted order gets a customer row of its own.
    QString cliente = tiendaWeb ? DameCodInternoPorDni(app, dni) : QString();
    if (cliente.isEmpty()) {
        // The platform's texts are cut to what the customer's columns hold;
        // the address columns take them whole.
        const bool direccionEntera = AmpliaColumnasClientes();
        const auto direccion = [&](const QString &texto, int largo) { return direccionEntera ? texto : texto.left(largo); };
        ClientePedidoOnline ficha;
        // This code is a proposal: another till may take it first. The code to write on the lines
        // is the one GrabaClientePedidoOnline answers, which can be a later one.
        ficha.codInterno = QString::number(DameMaximoCodigoCliente(app).toLongLong() + 1);
        ficha.dni = tiendaWeb ? dni.left(20) : QStringLiteral("0");
        ficha.dniEsCodigo = sincro;
        ficha.nombre = nombre.left(sincro ? 50 : 100);
        ficha.direccion = direccion(calle, 100);
        ficha.poblacion = direccion(poblacion, 50);
        ficha.telefono = telefono.left(30);
        ficha.observaciones = comentario;
        // Two columns carry other data for these customers: fax holds the mark "TEMPORAL", except
        // for web shop orders, and email holds the delivery company's name.
        ficha.fax = tiendaWeb ? QString() : QStringLiteral("TEMPORAL");
        ficha.email = empresa.left(100);
        ficha.fechaAlta = app.clock().now().date().toString(QStringLiteral("dd/MM/yyyy"));
        ficha.direccionPedido = direccion(calle, 50);
        ficha.poblacionPedido = direccion(poblacion, 50);
        cliente = GrabaClientePedidoOnline(app, c, ficha);
    }
    // Lines the connector wrote without a parking number get a free one.
    lineas.moveFirst();
    // The first line decides for the whole order, and the update then gives one and the same
    // parking number to all its lines.
    if (lineas.isNull(QStringLiteral("Aparcado")) || lineas.integer(QStringLiteral("Aparcado")) == 0)
        c.execute(TPV_SQL("UPDATE AparcadosPedidos SET Aparcado = ? WHERE PedidoOnline = ?"),
                  {DameAparcadoPedidoLibre(app), numeroId});
    // This takes the order out of the waiting state. Tratado and the order number are written
    // together, and ProcesaCancelacionesPedidos later recognises an accepted order by an NPedido
    // other than 0.
    c.execute(TPV_SQL("UPDATE AparcadosPedidos SET NMESA = ?, NPedido = ?, Clientes = ?, Cocina = ?, Tratado = ? "
                      "WHERE PedidoOnline = ?"),
              {app.state<AjustesCaja>().PedidosMesa, QString::number(aceptado.numero), cliente, true, true, numeroId});
    if (sincro) {
        const QString nombreMarket = textoPedidoOnline(cab, QStringLiteral("nombremarket"));
        const QString propia = app.state<ParametrosFilasCreadas>().RepartoEmpresa.trimmed().toUpper();
        // All three conditions must hold: a market name, a name different from the till's own
        // company, and payment made. An order without a market name counts as the own shop's and
        // keeps Norden "0".
        const bool deFuera = !nombreMarket.isEmpty() && nombreMarket.toUpper() != propia && pagado;
        QDate fecha;
        QString hora;
        // Day and time come back as one text joined by "#", with the day as dd/MM/yyyy. Both parts
        // are used, so the mark has to be in the text.
        const QStringList partes = DameFechaHoraPedidoOnline(aceptado.fechaPedido).split(u'#');
        fecha = QDate::fromString(partes.at(0), QStringLiteral("dd/MM/yyyy"));
        hora = partes.at(1);
        // For `loca` and `casa`, COLLECTION gives 0 and 0, DELIVERY gives 0 and 1, and any other
        // type gives 1 and 1.
        c.execute(TPV_SQL("UPDATE AparcadosPedidos SET loca = ?, casa = ?, Norden = ?, Fecha = ?, Hora = ? "
                          "WHERE PedidoOnline = ?"),
                  {tipo != u"COLLECTION" && tipo != u"DELIVERY" ? 1 : 0, tipo != u"COLLECTION" ? 1 : 0,
                   deFuera ? QStringLiteral("A") : QStringLiteral("0"), fecha, hora, numeroId});
        // The kitchen gets each line with the note the connector gave it,
        // before the order's comment takes the lines' place.
        CargarPedidoOnline(app, id);
        // Keeps EnviaPedidoAceptadoCocina from loading the lines again: after the next update they
        // would all come with the order's comment instead of their own notes.
        aceptado.lineasCargadas = true;
        c.execute(TPV_SQL("UPDATE AparcadosPedidos SET Comentario = ? WHERE PedidoOnline = ?"),
                  {(comentario + textoTipo).left(255), numeroId});
        // Only a paid order has its header set to 'accepted'; an unpaid one keeps the state it
        // came with and just gets the company's name.
        if (pagado) {
            c.execute(TPV_SQL("UPDATE AparcadosPedidos SET Pagado = ? WHERE PedidoOnline = ?"), {true, numeroId});
            c.execute(TPV_SQL("UPDATE pedidoonline SET empresareparto = ?, estado = 'accepted' WHERE idexterno = ?"),
                      {empresa.left(100), id});
        } else {
            c.execute(TPV_SQL("UPDATE pedidoonline SET empresareparto = ? WHERE idexterno = ?"), {empresa.left(100), id});
        }
    }
    // The kitchen and the connector hear of the order only after this, from the callers, so
    // neither is told of an order that was not stored.
    tx.commit();
    return aceptado;
}

// Call it after AceptaPedidoOnline has returned and before another order is loaded. The lines
// travel in the shared LineasPedidoOnline, and with `lineasCargadas` set they are the ones the
// acceptance left there.
void EnviaPedidoAceptadoCocina(App &app, const QString &id, const PedidoOnlineAceptado &pedido, bool anulacion)
{
    if (!pedido.lineasCargadas)
        CargarPedidoOnline(app, id);
    QString fecha = pedido.fechaPedido;
    EnviaPedidoOnlineCocina(app, fecha, pedido.llevar, pedido.origen, QString::number(pedido.numero),
                            pedido.comentario, anulacion);
}

namespace {

// Takes the orders one by one, each in its own transaction. A refused or already handled order
// lets the loop go on, but an exception is logged and ends it: the ids after it stay waiting, and
// those before it stay accepted.
void aceptaListaPedidosOnline(App &app, const QString &lista, bool tiendaWeb)
{
    for (const QString &id : ElementosListaPedidos(lista)) {
        try {
            const PedidoOnlineAceptado p = AceptaPedidoOnline(
                app, id, tiendaWeb ? OrigenPedidoOnline::TiendaWeb : OrigenPedidoOnline::Plataforma);
            if (!p.rechazo.isEmpty())
                rechazaPedidoOnline(app, id, p.rechazo);
            // Covers both the order just refused and the one another till handled first; neither
            // may reach the kitchen from here.
            if (p.numero == 0)
                continue;
            EnviaPedidoAceptadoCocina(app, id, p, false);
            // The connector's answer is not looked at: the order is already accepted and sent to
            // the kitchen whatever it says.
            EnviaEstadoPedidoOnline(app, id, 2, QStringLiteral("Preparando"), QString());
        } catch (const std::exception &e) {
            const QString log = logPedidosOnline(app);
            EscribeLogFichero(app, log,
                              tiendaWeb ? QStringLiteral("Error Aceptar pedidos woocomerce online")
                                        : QStringLiteral("Error Aceptar pedidos online"));
            EscribeLogFichero(app, log, QStringLiteral("n pedido ") + id);
            EscribeLogFichero(app, log, TextoErrorRegistro(e));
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

QString DameLugarPreparacionLinea(App &app, qlonglong nlinea)
{
    try {
        // The second condition keeps a number of 0 from matching lines that have none. No line, a
        // null place and a failed read all answer "0", the same place CargarPedidoOnline gives a
        // line without one.
        const db::Recordset rs = SesionPrincipal(app).query(
            TPV_SQL("SELECT LugarPreparacion FROM AparcadosPedidos WHERE Nlinea = ? AND Nlinea <> 0"), {nlinea});
        if (rs.isEmpty() || rs.isNull(QStringLiteral("LugarPreparacion")))
            return QStringLiteral("0");
        return rs.text(QStringLiteral("LugarPreparacion"));
    } catch (const std::exception &) {
        return QStringLiteral("0");
    }
}

void CargarPedidoOnline(App &app, const QString &id)
{
    auto &lineas = app.state<EstadoDespachoCocina>().LineasPedidoOnline;
    // Element 0 is an empty line, so the order's lines start at index 1. It is put in before
    // anything can fail. Errors are logged and not thrown, so after one the list holds this
    // element and the lines read up to then.
    lineas = {LineaTicket{}};
    try {
        // An id that is no number names no order: read as 0 it would take
        // the lines parked at the tills.
        bool esNumero = false;
        const qlonglong numeroId = id.trimmed().toLongLong(&esNumero);
        if (!esNumero)
            throw db::DbError(db::ErrorKind::Other, QStringLiteral("Número de pedido online no válido"));
        // Tratado is not asked for: the same load serves an order being accepted, one already
        // handled and one being cancelled.
        db::Recordset rs = SesionPrincipal(app).query(
            TPV_SQL("SELECT * FROM AparcadosPedidos WHERE PedidoOnline = ? ORDER BY Nlinea, Aparcado"), {numeroId});
        const double iva = app.state<EstadoVenta>().IvaDefecto;
        const auto texto = [&](const char *campo) {
            const QString c = QString::fromLatin1(campo);
            return rs.isNull(c) ? QString() : rs.text(c);
        };
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            LineaTicket l;
            l.Nlinea = texto("Nlinea");
            l.Cantidad = rs.number(QStringLiteral("Cantidad"));
            l.Codigo = texto("Codigo");
            l.Descripcion = texto("Descripcion");
            l.DescripcionTactil = l.Descripcion;
            l.Operador = QStringLiteral("---");
            l.CodigoFamilia = texto("CodigoFamilia");
            l.Lugarpreparacion = texto("LugarPreparacion").trimmed().isEmpty() ? QStringLiteral("0")
                                                                               : texto("LugarPreparacion");
            // Line numbers run over the whole table, so a reference is read
            // whole: a large one names its line like any other.
            const qlonglong referencia = rs.isNull(QStringLiteral("ReferenciaLinea"))
                                             ? 0
                                             : rs.integer(QStringLiteral("ReferenciaLinea"));
            // An extra goes to the kitchen of the article it belongs to.
            if (referencia != 0)
                l.Lugarpreparacion = DameLugarPreparacionLinea(app, referencia);
            l.Punitario = rs.isNull(QStringLiteral("Punitario")) ? 0 : rs.number(QStringLiteral("Punitario"));
            l.Precio = rs.isNull(QStringLiteral("Precio")) ? 0 : rs.number(QStringLiteral("Precio"));
            l.Observaciones = texto("Comentario");
            l.TipoArticulo = texto("TipoArticulo");
            l.IvaArticulo = iva;
            // The text reads dd/MM/yyyy-HH:MM. Without a valid date it starts with the dash, so
            // the time stays behind the separator.
            const QDate fecha = rs.value(QStringLiteral("Fecha")).toDate();
            l.FechaHora = (fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString()) + u'-'
                          + FormateaHoraSql(app, rs.value(QStringLiteral("Hora")), QStringLiteral("HH:MM"));
            l.Grupo = QStringLiteral("0");
            lineas << l;
        }
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral(" Cargar pedido online") + TextoErrorRegistro(e));
    }
}

// Looks at the orders of the last six hours whose header says cancelled, and each goes one of
// three ways. Without lines the header becomes ELIMINADO. With lines that never got an order
// number, the lines are deleted and the header becomes PENDIENTE_CANCELAR. With an accepted order,
// the lines are marked "#ANULADO" and set to wait again, under that same header state. An
// exception ends the pass without being reported, and the orders committed before it stay done.
void ProcesaCancelacionesPedidos(App &app)
{
    try {
        db::Connection &c = SesionPrincipal(app);
        db::Recordset rs = c.query(TPV_SQL("SELECT * FROM pedidoonline WHERE fechapedido > ? ORDER BY fechapedido"),
                                   {app.clock().now().addSecs(-6 * 3600)});
        const QString log = logPedidosOnline(app);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString estado = textoPedidoOnline(rs, QStringLiteral("estado")).toUpper();
            if (estado != u"CANCELLED_BY_SP" && estado != u"CANCELLED_BY_TEAM" && estado != u"CANCELLED_BY_CLIENT")
                continue;
            const QString id = textoPedidoOnline(rs, QStringLiteral("idexterno"));
            bool esNumero = false;
            const qlonglong numeroId = id.toLongLong(&esNumero);
            // PedidoOnline is a number, so an id that is not one can have no lines here and is
            // treated as an order without any.
            db::Recordset lineas = esNumero ? c.query(TPV_SQL("SELECT NPedido FROM AparcadosPedidos WHERE PedidoOnline = ? "
                                                              "ORDER BY Nlinea, Aparcado"),
                                                      {numeroId})
                                            : db::Recordset();
            // The state moves only from the cancellation read here: another
            // till that handled the order meanwhile keeps its lines as it
            // left them (its kitchen notice is not sent twice).
            db::Transaction tx(c);
            // `estado` was trimmed and put in upper case when read, so the column is compared in
            // the same form; plain equality would miss a state stored as "cancelled_by_sp". The
            // parameter is the header's new state: ELIMINADO without lines, PENDIENTE_CANCELAR
            // with them.
            if (c.execute(TPV_SQL("UPDATE pedidoonline SET estado = ? WHERE idexterno = ? AND UPPER(TRIM(estado)) = ?"),
                          {lineas.isEmpty() ? QStringLiteral("ELIMINADO") : QStringLiteral("PENDIENTE_CANCELAR"), id,
                           estado})
                == 0)
                continue;
            if (lineas.isEmpty()) {
                tx.commit();
                continue;
            }
            lineas.moveFirst();
            // Acceptance writes the number on all lines of the order, so the first one is enough.
            // A blank text reads as 0, which means the order was never accepted and the kitchen
            // has nothing to cancel.
            if (lineas.text(QStringLiteral("NPedido")).trimmed().toLongLong() == 0) {
                c.execute(TPV_SQL("DELETE FROM AparcadosPedidos WHERE PedidoOnline = ?"), {numeroId});
                tx.commit();
                EscribeLogFichero(app, log, QStringLiteral("Cancelar pedido"));
                EscribeLogFichero(app, log, id + u' ' + textoPedidoOnline(rs, QStringLiteral("nombremarket")) + u' '
                                                + textoPedidoOnline(rs, QStringLiteral("codigomarket")));
                EscribeLogFichero(app, log, textoPedidoOnline(rs, QStringLiteral("nombre")) + u' '
                                                + textoPedidoOnline(rs, QStringLiteral("apellidos")) + u' '
                                                + textoPedidoOnline(rs, QStringLiteral("telefono")));
            } else {
                // With Tratado false the lines come up again in SincronizaPedidosOnline, which
                // sees the mark and sends the cancellation to the kitchen.
                c.execute(TPV_SQL("UPDATE AparcadosPedidos SET Comentario = '#ANULADO', Tratado = ? WHERE PedidoOnline = ?"),
                          {false, numeroId});
                tx.commit();
            }
        }
    } catch (const std::exception &) {
    }
}

namespace {

// The sum of the amounts of the order's lines that hold a number.
Centimos sumaLineasPedidoOnline(db::Connection &c, qlonglong id)
{
    db::Recordset rs = c.query(TPV_SQL("SELECT Precio FROM AparcadosPedidos WHERE PedidoOnline = ?"), {id});
    Centimos suma = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (rs.isNull(QStringLiteral("Precio")))
            continue;
        bool ok = false;
        const double v = rs.value(QStringLiteral("Precio")).toDouble(&ok);
        // Each amount is turned into cents before it is added, so no binary remainders pile up:
        // 1.10 and 2.20 add 110 and 220 to give 330.
        if (ok)
            suma += ACentimos(v);
    }
    return suma;
}

} // namespace

// A failure is only logged, so the synchronisation goes on with the total the header had.
void RecalculaTotalPedidoOnline(App &app, const QString &id)
{
    try {
        db::Connection &c = SesionPrincipal(app);
        const Centimos total = sumaLineasPedidoOnline(c, id.toLongLong());
        c.execute(TPV_SQL("UPDATE pedidoonline SET total = ? WHERE idexterno = ?"), {DeCentimos(total), id});
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("No puede recalcular el pedido"));
        EscribeLog(app, TextoErrorRegistro(e));
    }
}

// Applies to lines with code ANC that refer to another line. Without such lines it returns early
// and the header's total is not touched. Exceptions are not caught here and reach the caller.
void AnulaLineasAncPedido(App &app, const QString &id)
{
    db::Connection &c = SesionPrincipal(app);
    const qlonglong numeroId = id.toLongLong();
    if (c.query(TPV_SQL("SELECT Codigo FROM AparcadosPedidos WHERE PedidoOnline = ? AND Codigo = 'ANC' "
                        "AND ReferenciaLinea <> 0"),
                {numeroId})
            .isEmpty())
        return;
    c.execute(TPV_SQL("UPDATE AparcadosPedidos SET Punitario = 0, Precio = 0 WHERE PedidoOnline = ? AND Codigo = 'ANC' "
                      "AND ReferenciaLinea <> 0"),
              {numeroId});
    // Summed after the update, so the zeroed lines no longer count: an article of 10.00 with such
    // a line of 2.00 gives a total of 10.00, not 12.00.
    c.execute(TPV_SQL("UPDATE pedidoonline SET total = ? WHERE idexterno = ?"), {DeCentimos(sumaLineasPedidoOnline(c, numeroId)), id});
}

QString DameNumeroPedidoOnline(App &app, const QString &id)
{
    try {
        const db::Recordset rs = SesionPrincipal(app).query(
            TPV_SQL("SELECT NPedido FROM AparcadosPedidos WHERE PedidoOnline = ? ORDER BY Nlinea, Aparcado"),
            {id.toLongLong()});
        // "0" stands for an order without lines, a null number or a failed read, so the caller can
        // turn the answer into a number directly.
        return rs.isEmpty() || rs.isNull(QStringLiteral("NPedido")) ? QStringLiteral("0")
                                                                    : rs.text(QStringLiteral("NPedido")).trimmed();
    } catch (const std::exception &) {
        return QStringLiteral("0");
    }
}

QString DameMaximoCodigoCliente(App &app)
{
    // The one highest-code rule of the customers, shared with their screens.
    return DameMaximoCliente(app);
}

namespace {

// The limit handed to InsertaConCodigoLibre for its search of a free customer code.
constexpr int kIntentosCodigoPedido = 50;

} // namespace

// A declared length of 0 means no limit. One limited column among these is enough to answer false,
// and AceptaPedidoOnline then cuts all the address texts.
bool AmpliaColumnasClientes()
{
    for (const char *columna : {"direccion", "poblacion", "nombrecomercial", "direccionpedido", "poblacionpedido"})
        if (db::declaredLength(QStringLiteral("Clientes"), QString::fromLatin1(columna)) != 0)
            return false;
    return true;
}

QString GrabaClientePedidoOnline(App &app, db::Connection &c, const ClientePedidoOnline &f)
{
    // The code comes in as a parameter because it may differ from the one proposed. The DNI is
    // worked out inside, so that it follows the code being inserted.
    const auto inserta = [&](const QString &codigo) {
        // A synchronised order's customer carries its own code as its DNI.
        const QString dni = f.dniEsCodigo ? codigo : f.dni;
        c.execute(TPV_SQL("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni, Direccion, poblacion, provincia, "
                          "Telefono, Observaciones, fax, email, FechaAlta, DireccionPedido, PoblacionPedido, CodigoPostal, "
                          "Descuento, Puntos, CodigoEmpresa, TarifaPresupuesto) "
                          "VALUES (?, '0', ?, ?, ?, ?, '-', ?, ?, ?, ?, ?, ?, ?, '0', 0, 0, '0', '1')"),
                  {codigo, f.nombre, dni, f.direccion, f.poblacion, f.telefono, f.observaciones, f.fax, f.email,
                   f.fechaAlta, f.direccionPedido, f.poblacionPedido});
    };
    try {
        return InsertaConCodigoLibre(c, f.codInterno, kIntentosCodigoPedido, ProponeNumeroCliente, inserta);
    } catch (const db::DbError &e) {
        // A lost connection goes up, so the acceptance fails as a whole. Any other database
        // failure is logged and the proposed code is answered, so the caller still has one to
        // write on the lines.
        if (e.kind() == db::ErrorKind::ConnectionLost)
            throw;
        EscribeLog(app, QStringLiteral("No se ha podido crear el cliente del pedido online ") + f.codInterno + u' '
                            + TextoErrorRegistro(e));
        return f.codInterno;
    }
}

// Letter case does not matter, which is needed because AceptaPedidoOnline itself writes the state
// as 'accepted' in lower case.
bool EsPedidoAceptado(const QString &estado)
{
    const QString e = estado.trimmed().toUpper();
    return e == u"ACCEPTED" || e == u"PREPARATION";
}

bool EstaEnListaAvisos(const QString &lista, const QString &texto)
{
    const QStringList partes = lista.split(u'#');
    // Starts at 1 because the list begins with the mark: "#12#15" splits into an empty text, "12"
    // and "15". Whole pieces are compared, so "1" is not found in "#12".
    for (qsizetype i = 1; i < partes.size(); ++i)
        if (partes.at(i) == texto)
            return true;
    return false;
}

void ReproduceSonidoAviso(App &app)
{
    const QString fichero = app.folder().file(QStringLiteral("Aviso.WAV"));
    // The sound is optional: without the file the notice is simply silent.
    if (QFileInfo(fichero).isFile())
        ReproduceSonido(app, QStringLiteral("Play "), fichero);
}

// Answers the ids to announce in the form of TextoListaPedidos, or an empty text. `sinTratar` may
// be null; it is set to true when lines were waiting and is never set to false here, so the caller
// must clear it beforehand. Database errors outside the steps that catch their own reach the
// caller.
QString SincronizaPedidosOnline(App &app, bool *sinTratar)
{
    db::Connection &c = SesionPrincipal(app);
    // Goes first because it sets cancelled orders waiting again under the "#ANULADO" mark, and the
    // query below then finds them in this same pass.
    ProcesaCancelacionesPedidos(app);
    QStringList nuevos, cancelaciones;
    {
        db::Recordset rs = c.query(TPV_SQL("SELECT PedidoOnline, Comentario FROM AparcadosPedidos "
                                           "WHERE PedidoOnline <> 0 AND Tratado = ? ORDER BY Aparcado, Nlinea"),
                                   {false});
        if (!rs.isEmpty()) {
            if (sinTratar)
                *sinTratar = true;
            rs.moveFirst();
            AnulaLineasAncPedido(app, rs.text(QStringLiteral("PedidoOnline")));
        }
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString id = rs.text(QStringLiteral("PedidoOnline"));
            // Both sides of the choice are lists of the same type, so it yields the list itself
            // and the id is added to `nuevos` or `cancelaciones`, not to a copy.
            anadePedidoOnline(textoPedidoOnline(rs, QStringLiteral("Comentario")) == u"#ANULADO" ? cancelaciones : nuevos,
                              id);
        }
    }
    const QString log = logPedidosOnline(app);
    bool anunciar = false;
    QStringList anunciados;
    for (qsizetype i = 0; i < nuevos.size(); ++i) {
        const QString &id = nuevos.at(i);
        if (i == 0)
            ReproduceSonidoAviso(app);
        // Done before the header is read and the order is shown, so its total agrees with the
        // lines stored.
        RecalculaTotalPedidoOnline(app, id);
        anunciar = true;
        db::Recordset cab = c.query(TPV_SQL("SELECT * FROM pedidoonline WHERE idexterno = ?"), {id});
        if (cab.isEmpty()) {
            EscribeLog(app, QStringLiteral("error hay un pedido sin pedidoonline. ") + id);
            c.execute(TPV_SQL("DELETE FROM AparcadosPedidos WHERE PedidoOnline = ?"), {id.toLongLong()});
            continue;
        }
        // An order the till would not take from its own keys is refused
        // before it is shown.
        if (const QString motivo = MotivoRechazoPedidoOnline(app, id.toLongLong()); !motivo.isEmpty()) {
            rechazaPedidoOnline(app, id, motivo);
            continue;
        }
        anunciados << id;
        cab.moveFirst();
        const QString market = textoPedidoOnline(cab, QStringLiteral("codigomarket"));
        const QString nombreMarket = textoPedidoOnline(cab, QStringLiteral("nombremarket"));
        if (!market.isEmpty())
            EscribeLogFichero(app, log, QStringLiteral("Codigo Market ") + market);
        if (!nombreMarket.isEmpty())
            EscribeLogFichero(app, log, QStringLiteral(" Market ") + nombreMarket);
        EscribeLogFichero(app, log, QStringLiteral("Pedido online n") + id);
        EscribeLogFichero(app, log, textoPedidoOnline(cab, QStringLiteral("calle")) + u' '
                                        + textoPedidoOnline(cab, QStringLiteral("poblacion")));
        EscribeLogFichero(app, log, nombrePedidoOnline(cab));
        // An order not yet accepted is only announced: it gets the company's name and keeps
        // Tratado false, so it comes up again in each pass until somebody takes it, for instance
        // through AceptaPedidosOnline. One already accepted goes on to the kitchen without asking.
        if (!EsPedidoAceptado(textoPedidoOnline(cab, QStringLiteral("estado")))) {
            c.execute(TPV_SQL("UPDATE pedidoonline SET empresareparto = ? WHERE idexterno = ?"),
                      {EmpresaPedidoOnline(nombreMarket).left(100), id});
            continue;
        }
        const PedidoOnlineAceptado p = AceptaPedidoOnline(app, id, OrigenPedidoOnline::Sincronizacion);
        // The lines were checked above, but AceptaPedidoOnline checks them again inside its
        // transaction and they may have changed in between, so a refusal can still come back.
        if (!p.rechazo.isEmpty())
            rechazaPedidoOnline(app, id, p.rechazo);
        if (p.numero == 0)
            continue;
        EnviaPedidoAceptadoCocina(app, id, p, false);
        EnviaEstadoPedidoOnline(app, id, 2, QStringLiteral("Preparando"), QString());
    }
    for (qsizetype i = 0; i < cancelaciones.size(); ++i) {
        const QString &id = cancelaciones.at(i);
        if (i == 0)
            ReproduceSonidoAviso(app);
        anunciar = true;
        // Marked first, so that a second till does not send it again.
        const qlonglong numeroId = id.toLongLong();
        // The number of rows changed decides which till acts: the one that turns Tratado to true
        // goes on, and a till that finds 0 rows leaves the notice to it.
        if (c.execute(TPV_SQL("UPDATE AparcadosPedidos SET Tratado = ? WHERE PedidoOnline = ? AND Tratado = ?"),
                      {true, numeroId, false})
            == 0)
            continue;
        db::Recordset cab = c.query(TPV_SQL("SELECT * FROM pedidoonline WHERE idexterno = ?"), {id});
        if (cab.isEmpty())
            continue;
        cab.moveFirst();
        const QString market = textoPedidoOnline(cab, QStringLiteral("codigomarket"));
        const QString nombreMarket = textoPedidoOnline(cab, QStringLiteral("nombremarket"));
        const QString motivo = textoPedidoOnline(cab, QStringLiteral("comentariocancelacion"));
        // Filled by hand, since the order was accepted earlier and must not take a new number; the
        // one it has is read back from its lines. `lineasCargadas` is not set, so the kitchen send
        // loads the lines itself.
        PedidoOnlineAceptado p;
        p.fechaPedido = fechaTextoPedidoOnline(cab.value(QStringLiteral("fechapedido")));
        p.llevar = textoPedidoOnline(cab, QStringLiteral("tipo")).toUpper() != u"COLLECTION";
        p.origen = EmpresaPedidoOnline(nombreMarket) + u'#' + market;
        p.numero = DameNumeroPedidoOnline(app, id).toLongLong();
        p.comentario = motivo;
        EnviaPedidoAceptadoCocina(app, id, p, true);
        EscribeLogFichero(app, log, QStringLiteral("Anulacion"));
        EscribeLogFichero(app, log, QStringLiteral("Codigo Market ") + market);
        EscribeLogFichero(app, log, QStringLiteral(" Market ") + nombreMarket);
        EscribeLogFichero(app, log, QStringLiteral("Anulacion ") + motivo);
        EscribeLogFichero(app, log, QStringLiteral("Pedido online n") + id);
        EscribeLogFichero(app, log, textoPedidoOnline(cab, QStringLiteral("calle")) + u' '
                                        + textoPedidoOnline(cab, QStringLiteral("poblacion")));
        EscribeLogFichero(app, log, textoPedidoOnline(cab, QStringLiteral("nombre")) + u' '
                                        + textoPedidoOnline(cab, QStringLiteral("apellidos")));
        EscribeLogFichero(app, log, textoPedidoOnline(cab, QStringLiteral("estado")));
    }
    // These are announced in each pass for as long as the header keeps that state, even when their
    // lines were handled before. The ones already in the list are not repeated.
    db::Recordset pendientes =
        c.query(TPV_SQL("SELECT idexterno FROM pedidoonline WHERE estado = 'PENDIENTE_CANCELAR' ORDER BY id"));
    for (pendientes.moveFirst(); !pendientes.eof(); pendientes.moveNext()) {
        anunciar = true;
        anadePedidoOnline(cancelaciones, textoPedidoOnline(pendientes, QStringLiteral("idexterno")));
    }
    // New orders come first and cancellations after them: new 12 with cancelled 9 gives "#12#9".
    // Refused orders and those without a header never joined `anunciados`, so they are not in the
    // text.
    return anunciar ? TextoListaPedidos(anunciados) + TextoListaPedidos(cancelaciones) : QString();
}

QStringList ListadoPedidoOnline(App &app, const QStringList &fila)
{
    // A row shorter than expected reads as blanks instead of failing.
    const auto columna = [&](int i) { return i < fila.size() ? fila.at(i) : QString(); };
    bool esNumero = false;
    const qlonglong id = columna(0).trimmed().toLongLong(&esNumero);
    if (!esNumero)
        return {};
    // `fila` is read by position: 0 is the order's id, 7 and then 1 to 4 make the heading, 5 is
    // the total and 6 the paid mark. Whoever fills the row must keep that order.
    QStringList lineas{columna(7), columna(1), columna(2), columna(3), columna(4), QString()};
    const auto numero = [](double v) { return AlineaDerecha(fmt::formatNumber(RedondeaDosDecimales(v), QString()), 5); };
    try {
        db::Recordset rs = SesionPrincipal(app).query(TPV_SQL("SELECT * FROM AparcadosPedidos WHERE PedidoOnline = ?"), {id});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const auto valor = [&](const char *campo) {
                const QString c = QString::fromLatin1(campo);
                return rs.isNull(c) ? 0.0 : rs.number(c);
            };
            const QString texto = rs.isNull(QStringLiteral("Descripcion")) ? QString() : rs.text(QStringLiteral("Descripcion"));
            // The last argument makes leftJustified cut as well as pad, so the description takes
            // exactly 20 characters and the amounts stay in one column.
            lineas << numero(valor("Cantidad")) + u' ' + texto.leftJustified(20, u' ', true) + u' ' + numero(valor("Precio"));
            // The query asks for a single id, so this is false only when the listing is for id 0,
            // the lines parked at the tills. Those show their qualifiers where an online order
            // shows its comment.
            if (valor("PedidoOnline") != 0) {
                const QString comentario = textoPedidoOnline(rs, QStringLiteral("Comentario"));
                if (!comentario.isEmpty())
                    lineas << QString(7, u' ') + comentario;
            } else {
                for (int k = 1; k <= 5; ++k) {
                    // The names run from Calificador1 to Calificador5, and a null reads as 0 and
                    // is skipped. The temporary Latin-1 text lives until the whole expression
                    // ends, which covers the call that uses its pointer.
                    const auto codigo = static_cast<short>(valor(QStringLiteral("Calificador%1").arg(k).toLatin1().constData()));
                    if (codigo != 0)
                        lineas << QString(7, u' ') + DameDescripcionCalificador(app, codigo);
                }
            }
            lineas << QString();
        }
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Listado pedido online ") + TextoErrorRegistro(e));
    }
    // Also reached after a failed read, so the listing still closes with the total and the
    // payment. Both come from `fila`, not from the lines just listed, and only the exact text "Si"
    // counts as paid.
    lineas << QStringLiteral(" T O T A L ") + columna(5);
    lineas << (columna(6) == u"Si" ? QStringLiteral("Pagado") : QStringLiteral("Sin Pagar"));
    return lineas;
}

} // namespace tpv
