/*
 * Builds the list of parked orders as rows of display text, and a plain text listing from those
 * rows. LeeListaPedidos runs one query chosen by the filter, completes each record with operator,
 * table, customer and online order data, and adds the totals in a second pass. ListadoPedidos
 * takes such rows and starts a heading wherever the parked number changes, so it needs the rows of
 * an order together. DameCodigoMarket and DameDatosCliente log a database failure and return a
 * fallback, while LeeListaPedidos lets errors of its own queries reach the caller.
 */
#include "orders/lista_pedidos.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/datos_operador_mesa.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/nombre_foto_operador.h"
#include "core/registro_diario.h"
#include "orders/aparcados_pedidos.h"
#include "platform/statement_registry.h"
#include "state/interruptores_inicio.h"
#include "state/parametros_cocina.h"
#include "state/parametros_filas_creadas.h"

#include <QHash>

#include <optional>

namespace tpv {

namespace {

// The header of an online order as the list shows it.
struct CabeceraOnline {
    QString CodigoMarket, NombreMarket, FormaPago, Tipo, Estado;
    bool Pagado = false;
};

// Empty when the order has no header record; LeeListaPedidos then shows the row as one that is not
// online. Database errors are not caught here.
std::optional<CabeceraOnline> cabeceraOnline(App &app, const QString &id)
{
    const db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT codigomarket, nombremarket, pagado, formapago, tipo, estado FROM pedidoonline WHERE idexterno = ?"),
        {id});
    if (rs.isEmpty())
        return std::nullopt;
    CabeceraOnline c;
    c.CodigoMarket = rs.text(QStringLiteral("codigomarket"));
    c.NombreMarket = rs.text(QStringLiteral("nombremarket"));
    // A null payment flag counts as not paid.
    c.Pagado = !rs.isNull(QStringLiteral("pagado")) && rs.yes(QStringLiteral("pagado"));
    c.FormaPago = rs.text(QStringLiteral("formapago"));
    c.Tipo = rs.text(QStringLiteral("tipo"));
    c.Estado = rs.text(QStringLiteral("estado"));
    return c;
}

} // namespace

QStringList CabecerasListaPedidos()
{
    // Starts with an empty text for every column, so those not named below, such as Documento or
    // Clientes, have a blank heading.
    QStringList c(ColPedidos::Columnas);
    c[ColPedidos::Aparcado] = QStringLiteral("N Aparca");
    c[ColPedidos::Descripcion] = QStringLiteral("Descripcion");
    c[ColPedidos::Cantidad] = QStringLiteral("Cant.");
    c[ColPedidos::Pvp] = QStringLiteral("PVP");
    c[ColPedidos::Total] = QStringLiteral("Total");
    c[ColPedidos::NPedido] = QStringLiteral("N pedido");
    c[ColPedidos::Hora] = QStringLiteral("Hora");
    c[ColPedidos::Cliente] = QStringLiteral("Cliente");
    c[ColPedidos::Empresa] = QStringLiteral("Empresa Reparto");
    c[ColPedidos::Referencia] = QStringLiteral("Operador/ Referencia");
    c[ColPedidos::Pagado] = QStringLiteral("Pagado");
    c[ColPedidos::Cancelar] = QStringLiteral("Cancelar");
    c[ColPedidos::EsOnline] = QStringLiteral("PedidoOnline");
    c[ColPedidos::CodigoOnline] = QStringLiteral("CodigoOnline");
    c[ColPedidos::TipoEnvio] = QStringLiteral("TIPO ENVIO");
    // The column Estado, which receives the online order's status, is headed "Comentario Pedido";
    // the heading "Estado" belongs to EstadoVacio, which LeeListaPedidos does not fill.
    c[ColPedidos::Estado] = QStringLiteral("Comentario Pedido");
    c[ColPedidos::EstadoVacio] = QStringLiteral("Estado");
    return c;
}

// Splits off the first two characters and drops the leading zeros of the rest: "A100000123"
// becomes "A1 123". A rest that is not a number is kept as it is, trimmed, so "A1B7" becomes "A1
// B7".
QString FormateaNumeroDocumento(const QString &documento)
{
    bool ok = false;
    const qlonglong n = documento.mid(2).trimmed().toLongLong(&ok);
    return documento.left(2) + u' ' + (ok ? QString::number(n) : documento.mid(2).trimmed());
}

// Returns "0" both for an unknown order and for a failed read; only the failure leaves a line in
// the log.
QString DameCodigoMarket(App &app, const QString &idExterno)
{
    try {
        const db::Recordset rs = SesionPrincipal(app).query(
            TPV_SQL("SELECT codigomarket FROM pedidoonline WHERE idexterno = ?"), {idExterno});
        return rs.isEmpty() ? QStringLiteral("0") : rs.text(QStringLiteral("codigomarket"));
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("DameCodigoMarket ") + TextoErrorRegistro(e));
        return QStringLiteral("0");
    }
}

// Each text comes with its label already in front, and a null field stays empty so that callers
// can skip it. An unknown customer gets a name that says so, while a failed read returns what had
// been filled until then, possibly nothing.
DatosCliente DameDatosCliente(App &app, const QString &cliente)
{
    DatosCliente d;
    try {
        const db::Recordset rs = SesionPrincipal(app).query(
            TPV_SQL("SELECT Nombre, Direccion, Telefono, Observaciones FROM Clientes WHERE CodInterno = ?"), {cliente});
        if (rs.isEmpty()) {
            d.Nombre = QStringLiteral("Sin datos del cliente");
            return d;
        }
        d.Nombre = rs.text(QStringLiteral("Nombre"));
        if (!rs.isNull(QStringLiteral("Direccion")))
            d.Direccion = QStringLiteral("Direccion ") + rs.text(QStringLiteral("Direccion"));
        if (!rs.isNull(QStringLiteral("Telefono")))
            d.Telefono = QStringLiteral("Telf ") + rs.text(QStringLiteral("Telefono"));
        // The stored text "Sin Observaciones" means there are none and is treated like null.
        if (!rs.isNull(QStringLiteral("Observaciones"))
            && rs.text(QStringLiteral("Observaciones")) != u"Sin Observaciones")
            d.Observaciones = QStringLiteral(" Observaciones : ") + rs.text(QStringLiteral("Observaciones"));
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("DameDatosCliente ") + TextoErrorRegistro(e));
    }
    return d;
}

// Returns one row for each record of AparcadosPedidos that the filter lets through. Several rows
// can share a parked number, and each of them carries the total of the whole order.
QList<FilaListaPedidos> LeeListaPedidos(App &app, FiltroListaPedidos filtro)
{
// A macro and not a variable, because adjacent string literals are joined at compile time: each
// TPV_SQL below receives its whole statement as one literal.
#define TPV_COLUMNAS_LISTA                                                                                   \
    "SELECT Aparcado, Fecha, Hora, Descripcion, Cantidad, Precio, NPedido, Impreso, Norden, Prepago, NMesa, " \
    "Clientes, Operador, casa, loca, PedidoOnline FROM AparcadosPedidos"
    db::Connection &c = SesionPrincipal(app);
    db::Recordset rs;
    switch (filtro) {
    case FiltroListaPedidos::Inicial:
        // With online delivery on, only numbered orders that are not annulled are listed. In SQL a
        // comparison with null is not true, so rows with a null NPedido or Comentario drop out as
        // well.
        rs = app.state<InterruptoresInicio>().ConRepartoOnline
                 ? c.query(TPV_SQL(TPV_COLUMNAS_LISTA " WHERE NPedido <> '0' AND Comentario <> '#ANULADO' "
                                                      "ORDER BY Fecha, Hora, Aparcado"))
                 : c.query(TPV_SQL(TPV_COLUMNAS_LISTA " ORDER BY Fecha, Hora, Aparcado"));
        break;
    case FiltroListaPedidos::Todo:
        // Leaves out rows whose Clientes is null as well as those where it is empty.
        rs = c.query(TPV_SQL(TPV_COLUMNAS_LISTA " WHERE Clientes <> '' ORDER BY Fecha, Hora, Aparcado"));
        break;
    case FiltroListaPedidos::Llevar:
        // A null casa matches neither this filter nor Local, so such a row appears only under the
        // filters that do not test casa.
        rs = c.query(TPV_SQL(TPV_COLUMNAS_LISTA " WHERE Clientes <> '' AND casa = 1 ORDER BY Fecha, Hora, Aparcado"));
        break;
    case FiltroListaPedidos::Local:
        rs = c.query(TPV_SQL(TPV_COLUMNAS_LISTA " WHERE Clientes <> '' AND casa = 0 ORDER BY Fecha, Hora, Aparcado"));
        break;
    case FiltroListaPedidos::Completa:
        rs = c.query(TPV_SQL(TPV_COLUMNAS_LISTA " ORDER BY Fecha, Hora, NPedido, Aparcado"));
        break;
    }
#undef TPV_COLUMNAS_LISTA
    const bool modoPedidos = app.state<ParametrosCocina>().ModoPedidos;
    // In capitals because it is compared with the market's name in capitals further down.
    const QString repartoPropio = app.state<ParametrosFilasCreadas>().RepartoEmpresa.trimmed().toUpper();

    QList<FilaListaPedidos> filas;
    // Totals are gathered by parked number and not by run of rows, so they are right even if the
    // rows of an order are not adjacent.
    QHash<int, Centimos> totales;
    // The parked number of each row, in the same order as `filas`; the last loop uses it to find
    // the row's total.
    QList<int> aparcados;
    // These tables spare repeated lookups within one reading. An online order without a header is
    // remembered too, as an empty value, which is why contains() is asked first.
    QHash<QString, std::optional<CabeceraOnline>> online;
    QHash<QString, QString> operadores, mesas, clientes;
    QString anterior;
    int pedidos = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        FilaListaPedidos f;
        auto &c = f.col;
        const int aparcado = int(rs.integer(QStringLiteral("Aparcado")));
        const QString clave = QString::number(aparcado);
        // Counts a new order whenever the number differs from the row above. Parked numbers 7, 7,
        // 9, 12 count as 1, 1, 2, 3, so the band is on, on, off, on. `anterior` starts empty and
        // never equals a number, so the first row always counts.
        if (clave != anterior) {
            anterior = clave;
            ++pedidos;
        }
        f.banda = pedidos % 2 == 1;
        const Centimos precio = rs.isNull(QStringLiteral("Precio")) ? 0 : ACentimos(rs.number(QStringLiteral("Precio")));
        // Precio is added as it stands, not multiplied by Cantidad: two rows of 2.50 and 3.00 give
        // 550 cents, shown on both.
        totales[aparcado] += precio;
        f.precio = precio;
        aparcados << aparcado;
        c[ColPedidos::Aparcado] = clave;
        c[ColPedidos::Descripcion] = rs.text(QStringLiteral("Descripcion"));
        c[ColPedidos::Cantidad] = rs.isNull(QStringLiteral("Cantidad")) ? QString()
                                                                          : TextoNumero(rs.number(QStringLiteral("Cantidad")));
        c[ColPedidos::Pvp] = FormateaCentimos(precio);

        // Null and 0 both mean that the order is not online. The two are told apart again only for
        // the type of delivery.
        const qlonglong idOnline = rs.isNull(QStringLiteral("PedidoOnline")) ? 0 : rs.integer(QStringLiteral("PedidoOnline"));
        const QString id = QString::number(idOnline);
        const QString operador = rs.text(QStringLiteral("Operador")).trimmed();
        if (idOnline != 0) {
            c[ColPedidos::Referencia] = DameCodigoMarket(app, id);
        } else {
            if (!operadores.contains(operador))
                operadores[operador] = DameNombreFotoOperador(app, operador).Nombre;
            c[ColPedidos::Referencia] = operadores.value(operador);
        }

        const bool impreso = !rs.isNull(QStringLiteral("Impreso")) && rs.yes(QStringLiteral("Impreso"));
        const QString norden = rs.text(QStringLiteral("Norden")).trimmed();
        const QString asterisco = impreso && norden.startsWith(u'A') ? QStringLiteral(" (*)") : QString();
        QString numero;
        // In order mode the order number is shown whether printed or not. Otherwise a printed row
        // shows its document, so Norden "A100000123" gives "A1 123 (*)", and one not printed shows
        // "NO".
        if (modoPedidos)
            numero = rs.text(QStringLiteral("NPedido")).trimmed() + asterisco;
        else
            numero = impreso ? FormateaNumeroDocumento(norden) + asterisco : QStringLiteral("NO");
        const QString prepago = rs.text(QStringLiteral("Prepago")).trimmed();
        // Goes on a second line of the same cell: "NO" with a Prepago of "14:30" becomes "NO", a
        // line break and "(14:30)".
        if (!rs.isNull(QStringLiteral("Prepago")) && !prepago.isEmpty())
            numero += QStringLiteral("\n(") + prepago + u')';
        c[ColPedidos::NPedido] = numero;

        // Keeps hours and minutes: "14:30:00" becomes "14:30".
        c[ColPedidos::Hora] = rs.text(QStringLiteral("Hora")).trimmed().left(5);
        const QString mesa = rs.text(QStringLiteral("NMesa")).trimmed();
        if (!mesas.contains(mesa))
            mesas[mesa] = DameDescripcionMesa(app, mesa);
        // The table's description is a first value; a row whose Clientes is not null replaces it
        // with the customer's text below.
        c[ColPedidos::Cliente] = mesas.value(mesa);
        c[ColPedidos::Operador] = operador;
        const bool sale = !rs.isNull(QStringLiteral("casa")) && rs.integer(QStringLiteral("casa")) != 0;
        c[ColPedidos::Casa] = sale ? QStringLiteral("1") : QStringLiteral("0");
        if (rs.isNull(QStringLiteral("Clientes"))) {
            c[ColPedidos::Clientes] = QStringLiteral("0");
        } else {
            const QString cliente = rs.text(QStringLiteral("Clientes"));
            c[ColPedidos::Clientes] = cliente;
            if (!clientes.contains(cliente))
                clientes[cliente] = DameTextoCliente(app, cliente);
            c[ColPedidos::Cliente] = clientes.value(cliente);
        }
        c[ColPedidos::Documento] = impreso ? norden : QStringLiteral("NO");

        std::optional<CabeceraOnline> cabecera;
        if (idOnline != 0) {
            if (!online.contains(id))
                online[id] = cabeceraOnline(app, id);
            cabecera = online.value(id);
        }
        // Also reached by a row that has an online number but no header record: it is shown as not
        // online, with a blank code. The blanks are single spaces, so readers must trim before
        // testing for empty.
        if (!cabecera) {
            c[ColPedidos::Empresa] = QStringLiteral(" ");
            c[ColPedidos::Pagado] = QStringLiteral("No");
            c[ColPedidos::Cancelar] = QStringLiteral(" ");
            c[ColPedidos::EsOnline] = QStringLiteral("No");
            c[ColPedidos::CodigoOnline] = QStringLiteral(" ");
            // With a null PedidoOnline, loca decides: 1 means collected. With a number, 0
            // included, casa decides: PedidoOnline 0 and casa 1 give "Envio".
            const bool recoger = rs.isNull(QStringLiteral("PedidoOnline"))
                                     ? !rs.isNull(QStringLiteral("loca")) && rs.integer(QStringLiteral("loca")) == 1
                                     : !sale;
            c[ColPedidos::TipoEnvio] = recoger ? QStringLiteral("Recoger") : QStringLiteral("Envio");
        } else {
            const QString market = cabecera->NombreMarket.trimmed();
            c[ColPedidos::Empresa] = market.isEmpty() ? QStringLiteral(" ") : market;
            if (cabecera->Pagado) {
                c[ColPedidos::Pagado] = QStringLiteral("Si");
                // A paid order from any market but the till's own delivery company has its
                // document replaced by "A". This must come after Documento received its normal
                // value above.
                if (market.toUpper() != repartoPropio)
                    c[ColPedidos::Documento] = QStringLiteral("A");
            } else {
                // Unpaid online orders show the form of payment here in place of a plain "No".
                c[ColPedidos::Pagado] = cabecera->FormaPago;
            }
            c[ColPedidos::Cancelar] = QStringLiteral(" ");
            c[ColPedidos::EsOnline] = QStringLiteral("Si");
            c[ColPedidos::CodigoOnline] = id;
            const QString tipo = cabecera->Tipo.toUpper();
            // Compared in capitals, but a type other than these two is shown as it was stored.
            c[ColPedidos::TipoEnvio] = tipo == u"DELIVERY"     ? QStringLiteral("Envio")
                                       : tipo == u"COLLECTION" ? QStringLiteral("Recoger")
                                                               : cabecera->Tipo;
            c[ColPedidos::Estado] = cabecera->Estado.toUpper();
        }
        filas << f;
    }
    // A separate pass, because an order's total is known only once its last row has been read.
    for (qsizetype i = 0; i < filas.size(); ++i)
        filas[i].col[ColPedidos::Total] = FormateaCentimos(totales.value(aparcados.at(i)));
    return filas;
}

// Writes a heading with the customer's data for each run of rows with the same parked number, then
// one text line for each row. An order whose rows are not adjacent would get a heading for each
// run. No rows give no lines.
QStringList ListadoPedidos(App &app, const QList<FilaListaPedidos> &filas)
{
    QStringList lineas;
    const auto siguiente = [&](const QString &texto) { lineas << texto; };
    const auto salta = [&] { lineas << QString(); };
    QString anterior;
    for (qsizetype r = 0; r < filas.size(); ++r) {
        const auto &c = filas.at(r).col;
        // The test on r makes the first row open a heading whatever its number holds.
        if (r == 0 || c[ColPedidos::Aparcado] != anterior) {
            siguiente(QString(36, u'-'));
            const QString numero = c[ColPedidos::NPedido];
            const qsizetype parentesis = numero.indexOf(u'(');
            if (parentesis >= 0) {
                QString antes = numero.left(parentesis);
                while (antes.endsWith(u'\n') || antes.endsWith(u'\r'))
                    antes.chop(1);
                siguiente(QStringLiteral("    PEDIDO n") + antes + QStringLiteral("   Aparcado n ") + c[ColPedidos::Aparcado]
                          + u' ');
                salta();
                siguiente(QStringLiteral("    Hora preparacion ") + numero.mid(parentesis + 1));
            } else {
                siguiente(QStringLiteral("    PEDIDO n") + numero + QStringLiteral("   Aparcado n ") + c[ColPedidos::Aparcado]
                          + u' ');
            }
            // Trimmed because rows that are not online carry a single space in this column.
            if (!c[ColPedidos::CodigoOnline].trimmed().isEmpty())
                siguiente(QStringLiteral("  Referencia ") + c[ColPedidos::CodigoOnline]);
            salta();
            // Read again for each heading. A row without a customer carries "0" here, which is
            // looked up like any other code.
            const DatosCliente d = DameDatosCliente(app, c[ColPedidos::Clientes]);
            siguiente(QStringLiteral("  ") + d.Nombre.trimmed());
            for (const QString &parte : {d.Direccion, d.Telefono, d.Observaciones})
                if (!parte.isEmpty())
                    siguiente(QStringLiteral("  ") + parte.trimmed());
            siguiente(QString());
            salta();
        }
        anterior = c[ColPedidos::Aparcado];
        siguiente(QStringLiteral("  ") + c[ColPedidos::Cantidad] + u' ' + c[ColPedidos::Descripcion]);
    }
    return lineas;
}

} // namespace tpv
