/*
 * Handles customers' accounts: finds the customers, lists their pending delivery notes and debts,
 * invoices notes or tickets together and collects money on notes. Closed periods live in Ventas
 * and LineasVentas, the open one in VentasSinZeta and LineasVentasSinZeta, so a document may have
 * to be looked for in both. To invoice, leeNota reads a header, lineasDeNota shapes its lines and
 * anadeLineasFactura puts them into the Documento to be stored. Invoicing and collecting each run
 * in one transaction committed at the end, so an exception on the way undoes the whole operation.
 */
#include "customers/cuentas_clientes.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/documento.h"
#include "core/documento_servido.h"
#include "core/patron_like.h"
#include "core/documentos_venta.h"
#include "core/formato.h"
#include "core/numeracion.h"
#include "core/numeracion_documentos.h"
#include "core/totales_documento.h"
#include "core/venta_contada.h"
#include "fiscal/reglas_ticketbai.h"
#include "platform/db_error.h"
#include "platform/vb_format.h"
#include "platform/statement_registry.h"
#include "state/ajustes_caja.h"
#include "state/catalogo_cobros.h"
#include "state/parametros_cobro.h"
#include "state/parametros_documentos.h"
#include "state/estado_facturacion_certificada.h"
#include "core/venta_abierta.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tpv {

namespace {

// The number part without its leading zeros ("A10000000000123" -> "A1123").
QString mostrado(const QString &documento)
{
    // A rest that is no number reads as 0, so "TAxyz" would show as "TA0". The result is for
    // display and messages; queries need the stored code with its zeros.
    return documento.left(2) + QString::number(documento.mid(2).toLongLong());
}

// A decimal amount column in cents; 0 when null.
Centimos importeLeido(db::Recordset &rs, const QString &campo)
{
    return rs.isNull(campo) ? 0 : ACentimos(rs.number(campo));
}

// Reads the current row, so the query must select all of these columns. Cerrado is left for the
// caller to set, because the row itself does not tell which table it came from.
AlbaranPendiente leeAlbaran(db::Recordset &rs)
{
    AlbaranPendiente a;
    a.Documento = rs.text(QStringLiteral("Documento"));
    a.Mostrado = mostrado(a.Documento);
    a.Fecha = rs.value(QStringLiteral("Fecha")).toDate();
    a.Hora = rs.value(QStringLiteral("Hora")).toTime();
    a.Comensales = int(rs.integer(QStringLiteral("nComensales")));
    a.Importe = importeLeido(rs, QStringLiteral("Importe"));
    a.Iva = importeLeido(rs, QStringLiteral("IVA"));
    a.Devido = importeLeido(rs, QStringLiteral("Devido"));
    return a;
}

bool pasaFiltro(const AlbaranPendiente &a, FiltroAlbaranes f)
{
    // The IVA column holds the VAT added on top of the prices, so 0 means the prices already
    // include it. A note of 1210 cents with 210 of IVA passes IvaNoIncluido, and one of 1210 with
    // 0 passes IvaIncluido. An amount owed of either sign counts as not paid.
    switch (f) {
    case FiltroAlbaranes::Todos:
        return true;
    case FiltroAlbaranes::IvaIncluido:
        return a.Iva == 0;
    case FiltroAlbaranes::IvaNoIncluido:
        return a.Iva != 0;
    case FiltroAlbaranes::NoPagados:
        return a.Devido != 0;
    }
    return true;
}

} // namespace

// The message shows the short number, while `documento` keeps the stored code so that the catcher
// can look the note up.
AlbaranNoPendiente::AlbaranNoPendiente(const QString &doc)
    : std::runtime_error(("El albarán " + mostrado(doc) + " ya no está pendiente").toStdString())
    , documento(doc)
{
}

namespace {

// The customers of the rows read, with the substitutes of empty fields; a
// customer without card shows `sinTarjeta` or, when that is empty, its
// internal code.
QList<ClienteCuenta> clientesCuenta(db::Recordset &rs, const QString &sinTarjeta)
{
    QList<ClienteCuenta> lista;
    // Null, empty and all-blank fields get the substitute. The trimming serves the test alone: a
    // field with text comes back with its own spaces.
    const auto texto = [&rs](const char *campo, const QString &vacio) {
        const QString v = rs.isNull(QString::fromLatin1(campo)) ? QString() : rs.text(QString::fromLatin1(campo));
        return v.trimmed().isEmpty() ? vacio : v;
    };
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ClienteCuenta k;
        k.CodInterno = rs.text(QStringLiteral("CodInterno"));
        k.Dni = texto("Dni", QStringLiteral("0"));
        k.Nombre = texto("Nombre", QString());
        k.Direccion = texto("Direccion", QStringLiteral("-"));
        k.Poblacion = texto("Poblacion", QStringLiteral("-"));
        k.Descuento = rs.isNull(QStringLiteral("Descuento")) ? 0 : rs.number(QStringLiteral("Descuento"));
        k.Codigo = texto("Codigo", sinTarjeta.isEmpty() ? k.CodInterno : sinTarjeta);
        k.Puntos = rs.isNull(QStringLiteral("Puntos")) ? 0 : rs.number(QStringLiteral("Puntos"));
        k.RecargoEquivalencia = !rs.isNull(QStringLiteral("RecargoEquivalencia")) && rs.yes(QStringLiteral("RecargoEquivalencia"));
        lista << k;
    }
    return lista;
}

} // namespace

// Lists the customers whose name contains the text, or all of them when it is blank, leaving out
// the internal code 9999-999. The two cases differ in the card shown for a customer without one:
// the full list shows the internal code, a search by name shows "0".
QList<ClienteCuenta> DameClientesCuenta(App &app, const QString &nombre)
{
    db::Connection &c = BasePrincipal(app).session();
    db::Recordset rs =
        nombre.trimmed().isEmpty()
            ? c.query(TPV_SQL("SELECT * FROM Clientes WHERE CodInterno <> '9999-999' ORDER BY Nombre"))
            : c.query(TPV_SQL("SELECT * FROM Clientes WHERE CodInterno <> '9999-999' AND Nombre LIKE ? ESCAPE '!' "
                              "ORDER BY Nombre"),
                      {u'%' + LiteralLike(nombre.trimmed()) + u'%'});
    return clientesCuenta(rs, nombre.trimmed().isEmpty() ? QString() : QStringLiteral("0"));
}

// The kind of search decides the pattern. A card must match the whole text, since its pattern has
// no wildcard; address, telephone and Dni match from their beginning; a name matches anywhere. For
// "12", telephone 123 is found but 512 is not. The text is not trimmed here, so a leading space
// takes part in the match. Address and telephone searches are ordered by that field, the others by
// name.
QList<ClienteCuenta> BuscaClientesCuenta(App &app, const QString &texto, BusquedaCliente tipo)
{
    db::Connection &c = BasePrincipal(app).session();
    // The typed text matched literally: its own % and _ match themselves.
    const QString empieza = LiteralLike(texto) + u'%';
    db::Recordset rs;
    switch (tipo) {
    case BusquedaCliente::Tarjeta:
        rs = c.query(TPV_SQL("SELECT * FROM Clientes WHERE CodInterno <> '9999-999' AND Codigo LIKE ? ESCAPE '!' ORDER BY Nombre"),
                     {LiteralLike(texto)});
        break;
    case BusquedaCliente::Direccion:
        rs = c.query(TPV_SQL("SELECT * FROM Clientes WHERE CodInterno <> '9999-999' AND Direccion LIKE ? ESCAPE '!' ORDER BY Direccion"),
                     {empieza});
        break;
    case BusquedaCliente::Telefono:
        rs = c.query(TPV_SQL("SELECT * FROM Clientes WHERE CodInterno <> '9999-999' AND Telefono LIKE ? ESCAPE '!' ORDER BY Telefono"),
                     {empieza});
        break;
    case BusquedaCliente::Dni:
        rs = c.query(TPV_SQL("SELECT * FROM Clientes WHERE CodInterno <> '9999-999' AND Dni LIKE ? ESCAPE '!' ORDER BY Nombre"), {empieza});
        break;
    case BusquedaCliente::Nombre:
        // A name is found by any part of it.
        rs = c.query(TPV_SQL("SELECT * FROM Clientes WHERE CodInterno <> '9999-999' AND Nombre LIKE ? ESCAPE '!' ORDER BY Nombre"),
                     {u'%' + empieza});
        break;
    }
    return clientesCuenta(rs, QStringLiteral("0"));
}

// Lists the customer's notes not yet invoiced, from both periods. The closed ones come first and
// the open ones after them, each group in date order; the joined list is not sorted again. A null
// Procesado counts as not invoiced.
QList<AlbaranPendiente> DameAlbaranesPendientes(App &app, const QString &cliente, const QDate &desde, const QDate &hasta,
                                                FiltroAlbaranes filtro)
{
    db::Connection &c = BasePrincipal(app).session();
    QList<AlbaranPendiente> lista;
    // The period holds its last day and no later one; an annulled note owes
    // nothing, so no filter lists it, the unpaid ones included.
    db::Recordset cerrados = c.query(
        TPV_SQL("SELECT Documento, Fecha, Hora, nComensales, Importe, IVA, Devido FROM Ventas v WHERE Tipo = 'A' "
                "AND DocumentoAnula = '0' AND COALESCE(Procesado, 0) = 0 AND Cliente = ? AND Fecha >= ? AND Fecha <= ? "
                "AND NOT EXISTS (SELECT 1 FROM Ventas a WHERE a.DocumentoAnula = v.Documento) "
                "AND NOT EXISTS (SELECT 1 FROM VentasSinZeta a WHERE a.DocumentoAnula = v.Documento) "
                "ORDER BY Fecha, Hora, Documento"),
        {cliente, desde, hasta});
    for (cerrados.moveFirst(); !cerrados.eof(); cerrados.moveNext()) {
        lista << leeAlbaran(cerrados);
        lista.last().Cerrado = true;
    }
    db::Recordset abiertos = c.query(
        TPV_SQL("SELECT Documento, Fecha, Hora, nComensales, Importe, IVA, Devido FROM VentasSinZeta WHERE Tipo = 'A' AND DocumentoAnula = '0' "
                "AND COALESCE(Procesado, 0) = 0 AND COALESCE(EstoyAnulado, 0) = 0 AND Cliente = ? "
                "AND Fecha >= ? AND Fecha <= ? ORDER BY Fecha, Hora, Documento"),
        {cliente, desde, hasta});
    for (abiertos.moveFirst(); !abiertos.eof(); abiertos.moveNext())
        lista << leeAlbaran(abiertos);
    // The filter runs on the values converted to cents, so a stored fraction that comes to 0 cents
    // counts as zero here.
    lista.removeIf([filtro](const AlbaranPendiente &a) { return !pasaFiltro(a, filtro); });
    return lista;
}

// Lists the customer's documents with an amount owed, whatever their type, as far as the
// TPV_CUENTA_COMO_VENTA condition admits them. That macro is a string literal joined into the SQL
// text, so the spaces around it are needed. The test is `<> 0`, so negative balances are listed as
// well as debts.
QList<DocumentoCredito> DameDocumentosCredito(App &app, const QString &cliente)
{
    db::Connection &c = BasePrincipal(app).session();
    QList<DocumentoCredito> lista;
    // Shared by both queries, which must therefore select the same five columns. It appends, so
    // the order of the two calls puts the closed documents before the open ones.
    const auto lee = [&lista](db::Recordset &rs) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            DocumentoCredito d;
            d.Documento = rs.text(QStringLiteral("Documento"));
            d.Fecha = rs.value(QStringLiteral("Fecha")).toDate();
            d.Hora = rs.value(QStringLiteral("Hora")).toTime();
            d.Importe = importeLeido(rs, QStringLiteral("Importe"));
            d.Devido = importeLeido(rs, QStringLiteral("Devido"));
            lista << d;
        }
    };
    db::Recordset cerrados = c.query(
        TPV_SQL("SELECT Documento, Fecha, Hora, Importe, Devido FROM Ventas v WHERE Cliente = ? AND Devido <> 0 "
                "AND DocumentoAnula = '0' AND " TPV_CUENTA_COMO_VENTA " "
                "AND NOT EXISTS (SELECT 1 FROM Ventas a WHERE a.DocumentoAnula = v.Documento) "
                "AND NOT EXISTS (SELECT 1 FROM VentasSinZeta a WHERE a.DocumentoAnula = v.Documento) "
                "ORDER BY Fecha, Hora, Numero"),
        {cliente});
    lee(cerrados);
    // A closed document annulled today is annulled by a document of the
    // open period: it is owed no more. An annulment carries the negative
    // of the balance it cancels: it is no debt to refund, as in the closed
    // periods.
    db::Recordset abiertos = c.query(
        TPV_SQL("SELECT Documento, Fecha, Hora, Importe, Devido FROM VentasSinZeta v WHERE Cliente = ? AND Devido <> 0 "
                "AND DocumentoAnula = '0' AND " TPV_CUENTA_COMO_VENTA " "
                "AND NOT EXISTS (SELECT 1 FROM VentasSinZeta a WHERE a.DocumentoAnula = v.Documento) "
                "ORDER BY Fecha, Hora, Numero"),
        {cliente});
    lee(abiertos);
    return lista;
}

namespace {

// What the invoice takes from a delivery note's header.
struct NotaFactura {
    QString documento;
    bool cerrado = false;
    QDate fecha;
    Centimos importe = 0;
    Centimos iva = 0;
    QString codImpresion;
    QString numImpresion;
    // With VAT on top, `importe` is the total and `iva` the part of it that is VAT. A zero or
    // negative `iva` counts as prices with VAT included. The answer decides how the amounts are
    // read, and notes of both kinds cannot share one invoice.
    bool ivaIncluido() const { return iva <= 0; }
};

// The note's header from the open period, else from the closed ones.
std::optional<NotaFactura> leeNota(db::Connection &c, const QString &doc)
{
    NotaFactura n;
    n.documento = doc;
    db::Recordset rs = c.query(TPV_SQL("SELECT Fecha, Importe, IVA, CodImpresion, NumImpresion FROM VentasSinZeta "
                                       "WHERE Documento = ?"),
                               {doc});
    // `cerrado` records which table had the header, and lineasGuardadas uses it to choose the
    // matching table of lines. When neither table has the document the result is empty and the
    // caller decides: LineasFacturaAlbaranes skips it, the invoicing methods throw.
    if (rs.isEmpty()) {
        rs = c.query(TPV_SQL("SELECT Fecha, Importe, IVA, CodImpresion, NumImpresion FROM Ventas WHERE Documento = ?"), {doc});
        n.cerrado = true;
    }
    if (rs.isEmpty())
        return std::nullopt;
    const auto texto = [&rs](const char *campo) {
        return rs.isNull(QString::fromLatin1(campo)) ? QString() : rs.text(QString::fromLatin1(campo)).trimmed();
    };
    n.fecha = rs.value(QStringLiteral("Fecha")).toDate();
    n.importe = importeLeido(rs, QStringLiteral("Importe"));
    n.iva = importeLeido(rs, QStringLiteral("IVA"));
    n.codImpresion = texto("CodImpresion");
    n.numImpresion = texto("NumImpresion");
    return n;
}

QList<LineaVenta> lineasGuardadas(db::Connection &c, const NotaFactura &n)
{
    // The order by Linea matters beyond display: the grouping keeps the first line of each group,
    // with its description and codes, in the order read here.
    db::Recordset rs = n.cerrado
                           ? c.query(TPV_SQL("SELECT * FROM LineasVentas WHERE Documento = ? ORDER BY Linea"), {n.documento})
                           : c.query(TPV_SQL("SELECT * FROM LineasVentasSinZeta WHERE Documento = ? ORDER BY Linea"), {n.documento});
    QList<LineaVenta> lineas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lineas << LineaVenta::desdeRegistro(rs);
    return lineas;
}

// A combined article's code is two article codes one after the other. The first part is looked up
// to find where to cut, and the description of the second part replaces the one given. If no cut
// works out, the given description stays.
QString descripcionCombinado(db::Connection &c, const QString &codigo, const QString &descripcion)
{
    // Half the code's length, an exact half going to the even number.
    int h = int(std::nearbyint(codigo.size() / 2.0));
    // Two cuts are tried, the half and one character more. A code of 10 characters is cut at 5 and
    // then at 6; one of 5 characters has the half 2.5, which goes to 2, and is cut at 2 and then
    // at 3.
    for (int intento = 0; intento < 2; ++intento, ++h) {
        db::Recordset primero =
            c.query(TPV_SQL("SELECT TipoArticulo FROM MaestroArticulos WHERE Codigo = ?"), {codigo.left(h)});
        if (primero.isEmpty())
            continue;
        // The first prefix that exists as an article ends the search. If it is not of type "Z", or
        // the rest of the code is no article, the longer cut is not tried and the given
        // description is returned.
        if (primero.text(QStringLiteral("TipoArticulo")).trimmed() == u"Z") {
            db::Recordset segundo =
                c.query(TPV_SQL("SELECT Descripcion FROM MaestroArticulos WHERE Codigo = ?"), {codigo.mid(h)});
            if (!segundo.isEmpty())
                return segundo.text(QStringLiteral("Descripcion"));
        }
        return descripcion;
    }
    return descripcion;
}

// Lines of one note folded together: quantities, amounts and surcharge
// amounts added into the first of each key, in first-seen order.
// `funde` then takes whatever else of the later line the kept one needs.
template<typename Clave, typename Funde>
QList<LineaVenta> agrupa(const QList<LineaVenta> &lineas, Clave clave, Funde funde)
{
    QList<LineaVenta> grupos;
    for (const LineaVenta &l : lineas) {
        // The kept line is passed first and the new one second, and `clave` may treat them
        // differently, as AgrupaLineasAlbaranes does. Fields that are not summed, such as the
        // codes and the description, stay those of the first line of the group.
        auto g = std::find_if(grupos.begin(), grupos.end(), [&](const LineaVenta &x) { return clave(x, l); });
        if (g == grupos.end()) {
            grupos << l;
            continue;
        }
        g->Cantidad += l.Cantidad;
        g->Numerico += l.Numerico;
        g->RecargoImporte += l.RecargoImporte;
        funde(*g, l);
    }
    return grupos;
}

// The plain form, for keys that already compare everything worth keeping: nothing more is taken
// from the later line.
template<typename Clave>
QList<LineaVenta> agrupa(const QList<LineaVenta> &lineas, Clave clave)
{
    return agrupa(lineas, clave, [](LineaVenta &, const LineaVenta &) {});
}

// The merge of equal lines of a note: a later line with the description
// and the VAT rate of an earlier one, unless that is of kind "F" or "W",
// goes into it and leaves its surcharge rate.
QList<LineaVenta> AgrupaLineasAlbaranes(const QList<LineaVenta> &lineas)
{
    // The kind is checked on the kept line, not on the later one. With equal text and rate, the
    // kinds "F", "C", "C" give two groups: the "F" refuses the second line, which opens its own
    // group and then takes in the third. Lines that are all of kind "F" stay apart.
    return agrupa(
        lineas,
        [](const LineaVenta &x, const LineaVenta &l) {
            return x.Descripcion == l.Descripcion && x.IvaArticulo == l.IvaArticulo && x.TipoArticulo != u"F"
                   && x.TipoArticulo != u"W";
        },
        [](LineaVenta &g, const LineaVenta &l) { g.Recargo = l.Recargo; });
}

// An invoice line, as stored, for a line (or group) of a note. With the
// prices including VAT the stored amount holds the surcharge.
LineaVenta lineaFactura(const LineaVenta &g, bool ivaIncluido, const QString &descripcion, const QString &tipo)
{
    LineaVenta l;
    l.Cantidad = RedondeaTresDecimales(g.Cantidad);
    l.CodigoArticulo = QStringLiteral("0098");
    l.CodigoFamilia = g.CodigoFamilia;
    l.Descripcion = descripcion;
    l.TipoArticulo = tipo;
    l.IvaArticulo = g.IvaArticulo;
    l.Numerico = g.Numerico;
    l.Recargo = ivaIncluido ? g.Recargo : RedondeaDosDecimales(g.Recargo);
    l.RecargoImporte = g.RecargoImporte;
    // The unit price is worked back from the amount and the rounded quantity, for display; the
    // amount stays the exact one. Three units for 1000 cents show 3.33 each, and the line still
    // counts 1000, not 999. A zero quantity gives price 0 instead of a division by zero.
    l.PUnitario = l.Cantidad != 0 ? RedondeaDosDecimales(DeCentimos(l.Numerico) / l.Cantidad) : 0;
    return l;
}

// One line per VAT rate (and surcharge rate) of the note's lines, each
// with the text given, the rate after it when there are several.
QList<LineaVenta> lineasPorTipo(const QList<LineaVenta> &lineas, bool ivaIncluido, const QString &texto,
                                const QString &tipo, double cantidad, const QString &impuesto)
{
    // The surcharge rate is part of the key because a line stores a single one. Lines at 10%, 10%
    // and 21% with no surcharge give two lines, and each has its rate added to the text.
    const QList<LineaVenta> grupos = agrupa(lineas, [](const LineaVenta &a, const LineaVenta &b) {
        return a.IvaArticulo == b.IvaArticulo && a.Recargo == b.Recargo;
    });
    QList<LineaVenta> r;
    for (LineaVenta g : grupos) {
        // The sum of the quantities of different articles means nothing on such a line, so the
        // quantity asked for replaces it before lineaFactura works out the unit price. 900 cents
        // with quantity 3 come to 3.00 each.
        g.Cantidad = cantidad;
        g.CodigoFamilia = QStringLiteral("00");
        QString descripcion = texto;
        if (grupos.size() > 1)
            descripcion += u' ' + impuesto + u' ' + fmt::formatNumber(g.IvaArticulo, QString()) + u'%';
        r << lineaFactura(g, ivaIncluido, descripcion, tipo);
    }
    return r;
}

// Gives a note's invoice lines in one of three shapes. Resumen gives one line per VAT rate titled
// with the note's number and date. The other modes start with a heading line, followed by lines
// per rate under the print modifier's text when the note has one, or else by its grouped articles.
QList<LineaVenta> lineasDeNota(App &app, db::Connection &c, const NotaFactura &n, LineasFactura modo)
{
    const bool incluido = n.ivaIncluido();
    const QString numero = mostrado(n.documento) + u'-' + n.fecha.toString(QStringLiteral("dd/MM/yyyy"));
    const QString impuesto = app.state<ParametrosDocumentos>().TextoNombImpuesto;
    QList<LineaVenta> guardadas = lineasGuardadas(c, n);
    if (guardadas.isEmpty()) {
        // A note without lines: its amount at the default rate.
        LineaVenta l;
        // The stored amount is the total, so VAT on top has to come off before it serves as a line
        // amount: 1210 cents with 210 of VAT give a line of 1000. Leaving it in would charge the
        // VAT twice on the invoice.
        l.Numerico = incluido ? n.importe : n.importe - n.iva;
        l.IvaArticulo = app.state<EstadoVenta>().IvaDefecto;
        guardadas << l;
    }
    // The summary needs no heading, since its lines already carry the note's number. It returns
    // before the print modifier is looked at, so that has no effect in this mode.
    if (modo == LineasFactura::Resumen)
        return lineasPorTipo(guardadas, incluido, numero, QStringLiteral("X"), 1, impuesto);

    QList<LineaVenta> r;
    LineaVenta cabecera;
    cabecera.Cantidad = 1;
    cabecera.CodigoArticulo = QStringLiteral("0098");
    cabecera.CodigoFamilia = QStringLiteral("00");
    // The note's amount goes into the heading as text and no amount is set on the line, as the
    // lines below carry the money. The cut at 25 characters leaves the number, the date and both
    // underscores whole up to ten digits; from eleven on the end is lost.
    cabecera.Descripcion = (numero + QStringLiteral("__")).left(25) + FormateaCentimos(n.importe);
    cabecera.TipoArticulo = QStringLiteral("Z");
    cabecera.IvaArticulo = app.state<EstadoVenta>().IvaDefecto;
    r << cabecera;

    // A print modifier other than "0" replaces the articles with its own text, one line per VAT
    // rate, so Panaderia and Desglose give the same result here. LitrosGasoleoAlbaranes makes the
    // same test to leave these notes out of the fuel discount; the two must agree.
    if (!n.codImpresion.isEmpty() && n.codImpresion != u"0") {
        // A quantity that is no number, or none, counts as one.
        const double cantidad = fmt::parseNumber(n.numImpresion).value_or(0);
        r << lineasPorTipo(guardadas, incluido, u'_' + n.codImpresion, QStringLiteral("O"), cantidad > 0 ? cantidad : 1,
                           impuesto);
        return r;
    }
    QList<LineaVenta> grupos;
    // The descriptions of type "C" articles are replaced before the grouping, because the grouping
    // compares descriptions. Done afterwards, combinations that end up with the same text would
    // stay on separate lines.
    if (modo == LineasFactura::Panaderia) {
        for (LineaVenta &l : guardadas)
            if (l.TipoArticulo.trimmed() == u"C")
                l.Descripcion = descripcionCombinado(c, l.CodigoArticulo, l.Descripcion);
        grupos = AgrupaLineasAlbaranes(guardadas);
    } else {
        // The unit price is not part of the key, so the same article sold at two prices becomes
        // one line at the average. One unit at 2.00 and one at 3.00 give 2 units, 5.00 in all,
        // shown at 2.50.
        grupos = agrupa(guardadas, [](const LineaVenta &a, const LineaVenta &b) {
            return a.Descripcion == b.Descripcion && a.IvaArticulo == b.IvaArticulo && a.Recargo == b.Recargo
                   && a.CodigoArticulo == b.CodigoArticulo && a.TipoArticulo == b.TipoArticulo
                   && a.CodigoFamilia == b.CodigoFamilia;
        });
    }
    for (const LineaVenta &g : grupos)
        r << lineaFactura(g, incluido, u'_' + g.Descripcion, QStringLiteral("O"));
    return r;
}

// The invoice lines `lineas` (as LineasFacturaAlbaranes gives them) into
// the invoice `d`, whose ivaIncluido is set.
void anadeLineasFactura(App &app, const QList<LineaVenta> &lineas, Documento &d)
{
    // The lines are charged to the till's default operator, not to those who served the notes. The
    // VAT and surcharge rates are appended to the document, so this is meant to be called once for
    // each invoice, with all its lines together.
    const auto &caja = app.state<AjustesCaja>();
    for (const LineaVenta &v : lineas) {
        LineaDocumento l;
        l.codigo = v.CodigoArticulo;
        l.familia = v.CodigoFamilia;
        l.descripcion = v.Descripcion;
        l.tipoArticulo = v.TipoArticulo;
        l.operador = caja.OperadorDefecto;
        l.observaciones = v.Observaciones;
        l.cantidad = v.Cantidad;
        l.precio = ACentimos(v.PUnitario);
        l.importe = v.Numerico;
        l.tipoIva = v.IvaArticulo;
        l.tipoRecargo = v.Recargo;
        l.recargo = v.RecargoImporte;
        // Without VAT in the prices the surcharge goes on top, at the rates
        // of the VAT types (with VAT included the line amount holds it).
        d.conRecargo = d.conRecargo || (!d.ivaIncluido && l.recargo != 0);
        d.lineas << l;
    }
    if (d.conRecargo) {
        const auto &tipos = app.state<CatalogoCobros>().ListaTiposIva;
        // The loop starts at index 1 and passes over the first entry of the list. The two lists
        // grow in step, so a surcharge rate sits at the same index as the VAT rate it belongs to.
        for (qsizetype i = 1; i < tipos.size(); ++i)
            if (!tipos[i].SinTipoIva) {
                d.tipos << tipos[i].CodigoIva;
                d.recargos << tipos[i].CodigoRecargo;
            }
    }
}

// The header of an invoice this till issues now for the customer.
Documento cabeceraFactura(App &app, const QString &cliente)
{
    const auto &caja = app.state<AjustesCaja>();
    // The clock is read once, so the date and the time belong to the same moment even around
    // midnight. The seconds are dropped, and the start day and hour are the same as those of the
    // invoice.
    const QDateTime ahora = app.clock().now();
    Documento cabecera;
    cabecera.clase = ClaseDocumento::Factura;
    cabecera.serie = caja.SerieTerminal;
    cabecera.caja = caja.CajaDefecto;
    cabecera.fecha = QDateTime(ahora.date(), QTime(ahora.time().hour(), ahora.time().minute()));
    cabecera.diaInicio = cabecera.fecha.date();
    cabecera.horaInicio = cabecera.fecha.time();
    cabecera.operador = caja.OperadorDefecto;
    cabecera.cliente = cliente;
    cabecera.mesa = caja.MesaDefecto;
    cabecera.numImpresion = QStringLiteral("1");
    return cabecera;
}

// Marks the ticket substituted, or refuses it: only a ticket (not a credit
// note, not annulled, with no refund or annulment against it, not invoiced
// yet) with no customer or this one. The conditional statement takes the
// row's lock, so of two tills invoicing it at once one waits and then
// finds it taken.
void marcaTicketSustituido(db::Connection &c, const QString &ticket, const QString &cliente)
{
    // Both statements take the same three values in the same order, so they share the arguments.
    // The open period is tried first, and the closed ones when no row was changed there.
    const QVariantList args{c.yesValue(), ticket, cliente};
    int n = c.execute(TPV_SQL("UPDATE VentasSinZeta SET Procesado = ? WHERE Documento = ? AND Tipo = 'T' "
                              "AND DocumentoAnula = '0' AND COALESCE(Procesado, 0) = 0 AND COALESCE(EstoyAnulado, 0) = 0 "
                              "AND (Cliente = '0' OR Cliente = ?) "
                              "AND NOT EXISTS (SELECT 1 FROM VentasSinZeta a WHERE a.DocumentoAnula = VentasSinZeta.Documento) "
                              "AND NOT EXISTS (SELECT 1 FROM Ventas a WHERE a.DocumentoAnula = VentasSinZeta.Documento)"),
                      args);
    if (n == 0)
        n = c.execute(TPV_SQL("UPDATE Ventas SET Procesado = ? WHERE Documento = ? AND Tipo = 'T' "
                              "AND DocumentoAnula = '0' AND COALESCE(Procesado, 0) = 0 AND COALESCE(EstoyAnulado, 0) = 0 "
                              "AND (Cliente = '0' OR Cliente = ?) "
                              "AND NOT EXISTS (SELECT 1 FROM VentasSinZeta a WHERE a.DocumentoAnula = Ventas.Documento) "
                              "AND NOT EXISTS (SELECT 1 FROM Ventas a WHERE a.DocumentoAnula = Ventas.Documento)"),
                      args);
    // No changed row means that one of the conditions failed, without telling which, and the
    // message of the exception names the possible causes. The caller has not committed yet, so the
    // marks set on earlier tickets are undone too.
    if (n != 1)
        throw TicketNoFacturable(ticket);
}

} // namespace

TicketNoFacturable::TicketNoFacturable(const QString &doc)
    : std::runtime_error(("El ticket " + mostrado(doc)
                          + " no se puede facturar: no existe, ya está facturado, es de otro cliente o tiene una devolución")
                             .toStdString())
    , documento(doc)
{
}

// Turns typed ticket numbers into stored codes, in the order typed and without repeats. Blanks,
// commas, semicolons and plus signs separate them. With series "A", "123 b45" gives
// "TA0000000000123" and "TB0000000000045". One part that cannot be read refuses the whole text.
QStringList CodigosTickets(const QString &texto, const QString &serie)
{
    static const QRegularExpression separador(QStringLiteral("[\\s,;+]+"));
    // A leading T is taken as the document type when a letter and a digit follow it, and otherwise
    // as the series. "TA123" is ticket 123 of series A, while "T5" is ticket 5 of series T.
    // Thirteen digits at most fit the stored code, and a qlonglong holds them.
    static const QRegularExpression numero(QStringLiteral("^(?:T(?=[A-Z][0-9]))?([A-Z])?([0-9]{1,13})$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList codigos;
    for (const QString &parte : texto.split(separador, Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = numero.match(parte);
        const qlonglong n = m.hasMatch() ? m.captured(2).toLongLong() : 0;
        const QString letra = m.captured(1).isEmpty() ? serie.trimmed().left(1) : m.captured(1).toUpper();
        // Zero is refused along with text that does not match. A number without a letter needs the
        // series given by the caller; if that is blank there is no code to build.
        if (n <= 0 || letra.isEmpty())
            throw std::runtime_error((u'"' + parte + QStringLiteral("\" no es un número de ticket")).toStdString());
        const QString codigo = u'T' + letra + QString::number(n).rightJustified(13, u'0');
        // Repeats are compared as full codes, so with series "A" the inputs "123", "0123" and
        // "ta123" count as one ticket.
        if (!codigos.contains(codigo))
            codigos << codigo;
    }
    if (codigos.isEmpty())
        throw std::runtime_error("No hay tickets seleccionados");
    return codigos;
}

// Gives the lines that FacturaAlbaranes would build for these notes, without the fuel discount,
// and writes nothing. A document found in neither period is skipped here, whereas invoicing it
// throws.
QList<LineaVenta> LineasFacturaAlbaranes(App &app, const QStringList &documentos, LineasFactura modo)
{
    db::Connection &c = BasePrincipal(app).session();
    QList<LineaVenta> lineas;
    for (const QString &doc : documentos)
        if (const auto n = leeNota(c, doc))
            lineas << lineasDeNota(app, c, *n, modo);
    return lineas;
}

QString DescripcionCombinado(App &app, const QString &codigo, const QString &descripcion)
{
    return descripcionCombinado(BasePrincipal(app).session(), codigo, descripcion);
}

// Adds up the litres the fuel discount applies to: the quantities of lines of type "H", and of
// those of type "D" whose description contains "GASOLEO" in any case. Null quantities count as 0.
// A note's lines are looked for in the open period first and then in the closed ones.
double LitrosGasoleoAlbaranes(App &app, const QStringList &documentos)
{
    db::Connection &c = BasePrincipal(app).session();
    double litros = 0;
    for (const QString &doc : documentos) {
        // A note invoiced under its print modifier carries none of its lines.
        if (const auto n = leeNota(c, doc); n && !n->codImpresion.isEmpty() && n->codImpresion != u"0")
            continue;
        db::Recordset rs = c.query(
            TPV_SQL("SELECT Cantidad, TipoArticulo, Descripcion FROM LineasVentasSinZeta WHERE Documento = ?"), {doc});
        if (rs.isEmpty())
            rs = c.query(TPV_SQL("SELECT Cantidad, TipoArticulo, Descripcion FROM LineasVentas WHERE Documento = ?"), {doc});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString tipo = rs.text(QStringLiteral("TipoArticulo")).trimmed();
            if (tipo == u"H"
                || (tipo == u"D" && rs.text(QStringLiteral("Descripcion")).contains(QStringLiteral("GASOLEO"), Qt::CaseInsensitive)))
                litros += rs.isNull(QStringLiteral("Cantidad")) ? 0 : rs.number(QStringLiteral("Cantidad"));
        }
    }
    return litros;
}

namespace {

// A number in its plain form: "0,02", "100", "-2".
QString numeroComa(double x) { return fmt::formatNumber(x, QString()); }

} // namespace

// Chooses the discount per litre in order of precedence: the special value kSinDescuentoLitro
// forces none, another typed value other than 0 is used as it is, and 0 leaves the choice to the
// bands. The second band is tried before the first, so a quantity that reaches both limits gets
// the second one's discount.
DescuentoGasoleo CalculaDescuentoGasoleo(App &app, double litros, double tecleado)
{
    const auto &p = app.state<ParametrosCobro>();
    DescuentoGasoleo g;
    g.Litros = litros;
    if (tecleado == kSinDescuentoLitro)
        g.PorLitro = 0;
    else if (tecleado != 0)
        g.PorLitro = tecleado;
    // A band with neither limit nor discount is not set.
    else if (litros >= p.DtoLimite02 && (p.DtoLimite02 != 0 || p.DtoGas02 != 0))
        g.PorLitro = p.DtoGas02;
    else if (litros >= p.DtoLimite01)
        g.PorLitro = p.DtoGas01;
    // The amount is negative, since it goes into the invoice as a line that lowers the total. 100
    // litres at 0.02 give -200 cents, and the text reads "_Descuento 100Lx0,02=-2".
    g.Importe = -ACentimos(g.PorLitro * litros);
    const QString texto = p.DtoGasDescrip.isEmpty() ? QStringLiteral("Descuento") : p.DtoGasDescrip;
    g.Descripcion = u'_' + texto + u' ' + numeroComa(litros) + QStringLiteral("Lx") + numeroComa(g.PorLitro) + u'='
                    + numeroComa(DeCentimos(g.Importe));
    return g;
}

// Invoices the notes together for one customer and returns the invoice's figures. A note that is
// missing or already invoiced gives AlbaranNoPendiente, and then none of them is invoiced.
// `formaPago` is taken by value because the method may replace it.
FacturaDeAlbaranes FacturaAlbaranes(App &app, const QString &cliente, const QStringList &documentos, QString formaPago,
                                    const DescuentoGasoleo &gasoleo, LineasFactura modo)
{
    if (documentos.isEmpty())
        throw std::runtime_error("No hay albaranes seleccionados");
    // Under certified invoicing the invoice gets its record (the store
    // gives it its chain row): its recipient's tax number must be usable.
    if (!NifClienteCertificable(app, QStringLiteral("F"), cliente))
        throw std::runtime_error(TextoNifNoValido().toStdString());
    db::Connection &c = BasePrincipal(app).session();
    db::Transaction t(c);

    // The invoice is made from the notes by the one serving operation: the
    // marks first (a second till invoicing the same note waits on its row
    // and then finds it invoiced), then the invoice over their lines.
    struct Nota {
        QString documento;
        bool cerrado;
    };
    PeticionServicio peticion;
    peticion.origenes = documentos;
    peticion.cliente = cliente;
    peticion.plantilla = cabeceraFactura(app, cliente);
    FacturaDeAlbaranes f;
    // The lambda captures local variables by reference and writes to `formaPago` and `f`, so the
    // request must not be used after this method returns. An exception thrown inside it must reach
    // the caller through SirveDocumento for the transaction to be undone.
    peticion.compone = [&](App &, const QList<Documento> &, Documento &d) {
        QList<Nota> notas;
        for (const QString &doc : documentos) {
            // A note not found in the open period is taken as closed. Whether it exists at all is
            // settled by leeNota below, which gives nothing when both tables lack it.
            const bool cerrado = c.query(TPV_SQL("SELECT Documento FROM VentasSinZeta WHERE Documento = ?"), {doc}).isEmpty();
            notas << Nota{doc, cerrado};
        }

        Centimos pagado = 0;
        bool conIva = false, sinIva = false;
        QList<LineaVenta> lineas;
        for (const Nota &nota : notas) {
            const std::optional<NotaFactura> n = leeNota(c, nota.documento);
            if (!n)
                throw AlbaranNoPendiente(nota.documento);
            const Centimos importe = n->importe;
            (n->ivaIncluido() ? conIva : sinIva) = true;
            // What was collected is the amount less what is still owed: a note of 5000 cents owing
            // 2000 adds 3000. The result is kept between 0 and the amount, so a note with a
            // negative amount adds nothing, and neither does one whose Devido is null.
            db::Recordset cab =
                nota.cerrado ? c.query(TPV_SQL("SELECT Devido FROM Ventas WHERE Documento = ?"), {nota.documento})
                             : c.query(TPV_SQL("SELECT Devido FROM VentasSinZeta WHERE Documento = ?"), {nota.documento});
            // What was collected on the note, wholly or in part, is not owed again.
            if (!cab.isNull(QStringLiteral("Devido")))
                pagado += std::clamp(importe - ACentimos(cab.number(QStringLiteral("Devido"))), Centimos(0), std::max(importe, Centimos(0)));
            lineas << lineasDeNota(app, c, *n, modo);
        }

        // The fuel discount: one line of its own; without VAT included in the
        // notes its VAT comes off the invoice's VAT too.
        if (gasoleo.Importe != 0) {
            // The discount takes the shop's VAT rate, not the rates of the notes' lines. Its
            // amount is already negative, so it is added like any other line and comes last on the
            // invoice.
            const double tipo = app.state<ParametrosDocumentos>().IvaTienda;
            LineaVenta l;
            l.Cantidad = 1;
            l.CodigoArticulo = QStringLiteral("0098");
            l.CodigoFamilia = QStringLiteral("00");
            l.Descripcion = gasoleo.Descripcion;
            l.Numerico = gasoleo.Importe;
            l.PUnitario = DeCentimos(gasoleo.Importe);
            l.TipoArticulo = QStringLiteral("O");
            l.IvaArticulo = tipo;
            lineas << l;
        }
        // One invoice holds prices of one kind: its VAT is worked out on its
        // lines.
        if (conIva && sinIva)
            throw std::runtime_error("No se pueden facturar juntos albaranes con el IVA incluido y sin él");

        // Once something was collected on any of the notes, the invoice goes on credit whatever
        // way of payment was asked for, because part of its total is already paid. Without
        // collections an empty way of payment becomes "CON".
        if (pagado > 0)
            formaPago = QStringLiteral("CRE");
        if (formaPago.isEmpty())
            formaPago = QStringLiteral("CON");

        // This has to be set before the lines are added, as anadeLineasFactura reads it to decide
        // on the surcharge. The notes were checked to be of one kind, so one flag is enough.
        d.ivaIncluido = !sinIva;
        anadeLineasFactura(app, lineas, d);
        // The total is taken once the lines and surcharge rates are in. With a total of 10000
        // cents and 3000 collected, the "CRE" payment is 7000; if more was collected than the
        // total, it stays at 0.
        const Centimos total = d.Totales().total;
        // What was collected on the notes is not owed again.
        if (pagado > 0)
            d.pagos << PagoDocumento{QStringLiteral("CRE"), std::max(total - pagado, Centimos(0))};
        else
            d.pagos << PagoDocumento{formaPago, total};

        f.FormaPago = formaPago;
    };
    try {
        // The figures returned come from the document as it was served and stored, not from the
        // template. A note that another till invoiced first arrives as DocumentoYaServido and is
        // turned into AlbaranNoPendiente, so callers have one exception to handle for both cases.
        const DocumentoServido servido = SirveDocumento(app, peticion);
        const Documento &d = servido.documento;
        f.Documento = servido.grabado.codigo;
        f.Numero = QString::number(f.Documento.mid(2).toLongLong());
        f.Importe = d.Totales().total;
        f.Devido = d.Debido();
        f.Lineas = int(d.lineas.size());
    } catch (const DocumentoYaServido &e) {
        throw AlbaranNoPendiente(e.origen());
    }
    t.commit();
    return f;
}

// Issues one invoice that substitutes tickets already paid. It needs a real customer, so a blank
// code or "0" is refused. The tickets are marked first, then their lines are gathered, the invoice
// is stored and the links between both are written.
FacturaDeAlbaranes FacturaTickets(App &app, const QString &cliente, const QStringList &tickets)
{
    if (tickets.isEmpty())
        throw std::runtime_error("No hay tickets seleccionados");
    if (cliente.trimmed().isEmpty() || cliente.trimmed() == u"0")
        throw std::runtime_error("Elija el cliente de la factura");
    if (!NifClienteCertificable(app, QStringLiteral("F"), cliente))
        throw std::runtime_error(TextoNifNoValido().toStdString());
    db::Connection &c = BasePrincipal(app).session();
    db::Transaction t(c);
    QStringList vistos;
    for (const QString &ticket : tickets) {
        // A repeated ticket has to be skipped: the first pass has marked it Procesado, so marking
        // it again would change no row and the whole invoice would be refused.
        if (vistos.contains(ticket))
            continue;
        marcaTicketSustituido(c, ticket, cliente);
        vistos << ticket;
    }

    Documento d = cabeceraFactura(app, cliente);
    d.correccion = TipoRectificacion::Sustitucion;
    bool conIva = false, sinIva = false;
    QString formaPago;
    QList<LineaVenta> lineas;
    for (const QString &ticket : vistos) {
        const std::optional<NotaFactura> n = leeNota(c, ticket);
        if (!n)
            throw TicketNoFacturable(ticket);
        (n->ivaIncluido() ? conIva : sinIva) = true;
        lineas << lineasDeNota(app, c, *n, LineasFactura::Desglose);
        // The way of payment comes from the first ticket that has one that is not blank. When the
        // tickets were paid in different ways, the invoice shows that first one for the whole
        // total.
        if (formaPago.isEmpty()) {
            const db::Recordset fp =
                n->cerrado ? c.query(TPV_SQL("SELECT FormaPago FROM Ventas WHERE Documento = ?"), {ticket})
                           : c.query(TPV_SQL("SELECT FormaPago FROM VentasSinZeta WHERE Documento = ?"), {ticket});
            formaPago = fp.isEmpty() ? QString() : fp.text(QStringLiteral("FormaPago")).trimmed();
        }
    }
    if (conIva && sinIva)
        throw std::runtime_error("No se pueden facturar juntos tickets con el IVA incluido y sin él");
    // Set before the lines go in, because anadeLineasFactura depends on it.
    d.ivaIncluido = !sinIva;
    anadeLineasFactura(app, lineas, d);
    // The tickets took the money: the invoice, which counts as no sale,
    // says how they were paid and leaves nothing owing.
    if (formaPago.isEmpty() || formaPago == u"XXX" || formaPago == u"CRE")
        formaPago = QStringLiteral("CON");
    const Centimos total = d.Totales().total;
    // A single payment for the whole total, so that the invoice does not stand as a debt of the
    // customer.
    d.pagos << PagoDocumento{formaPago, total};

    const DocumentoGrabado g = GrabaDocumento(app, d);
    // The links need the invoice's code, which is known once it is stored. They are in the same
    // transaction as the marks, so a ticket is not left marked without its invoice.
    for (const QString &ticket : vistos)
        c.execute(TPV_SQL("INSERT INTO TicketsSustituidos (Ticket, Factura) VALUES (?, ?)"), {ticket, g.codigo});
    t.commit();

    FacturaDeAlbaranes f;
    f.Documento = g.codigo;
    f.Numero = QString::number(f.Documento.mid(2).toLongLong());
    f.FormaPago = formaPago;
    f.Importe = total;
    f.Devido = d.Debido();
    f.Lineas = int(d.lineas.size());
    return f;
}

// Spreads an amount over the notes in the order given, paying each in full before going on to the
// next. With 5000 cents over notes owing 3000 and 4000, the first is settled and the second still
// owes 2000. It returns the amount collected, or throws and collects nothing.
Centimos CobraAlbaranes(App &app, const QStringList &documentos, Centimos importe, const QString &formaCobro)
{
    if (importe <= 0)
        throw std::invalid_argument("El importe a cobrar debe ser mayor que cero");
    const auto &caja = app.state<AjustesCaja>();
    db::Connection &c = BasePrincipal(app).session();
    db::Transaction t(c);
    Centimos queda = importe;
    const QString anio = app.clock().now().toString(QStringLiteral("yy"));
    for (const QString &doc : documentos) {
        // Once the money runs out, the notes left in the list are neither read nor checked, so one
        // that is no longer pending raises no error there.
        if (queda <= 0)
            break;
        bool cerrado = false;
        // The note must still be pending when it is collected: of type 'A', not invoiced and not
        // itself an annulment. A null Devido, or one of zero or less, is refused as well, as there
        // is nothing to collect.
        db::Recordset rs = c.query(TPV_SQL("SELECT Devido, Serie FROM VentasSinZeta WHERE Documento = ? AND Tipo = 'A' "
                                           "AND COALESCE(Procesado, 0) = 0 AND DocumentoAnula = '0'"),
                                   {doc});
        if (rs.isEmpty()) {
            rs = c.query(TPV_SQL("SELECT Devido, Serie FROM Ventas WHERE Documento = ? AND Tipo = 'A' "
                                 "AND COALESCE(Procesado, 0) = 0 AND DocumentoAnula = '0'"),
                         {doc});
            cerrado = true;
        }
        if (rs.isEmpty() || rs.isNull(QStringLiteral("Devido")))
            throw AlbaranNoPendiente(doc);
        const Centimos debe = ACentimos(rs.number(QStringLiteral("Devido")));
        if (debe <= 0)
            throw AlbaranNoPendiente(doc);
        const Centimos parte = std::min(debe, queda);
        const Centimos resto = debe - parte;
        // Only while the note still owes what was read: another till that
        // collected or invoiced it first makes this collection undo itself.
        // Compared in whole cents: a stored floating value is never matched
        // for equality.
        const QVariantList args = resto == 0 ? QVariantList{formaCobro, doc, qint64(debe)}
                                             : QVariantList{DeCentimos(resto), doc, qint64(debe)};
        // The way of payment is written when the note is settled in full; a part payment changes
        // just the amount owed. The number of changed rows tells whether the note still owed what
        // was read.
        int n = 0;
        if (resto == 0)
            n = cerrado ? c.execute(TPV_SQL("UPDATE Ventas SET Devido = 0, FormaPago = ? WHERE Documento = ? "
                                            "AND ROUND(Devido * 100) = ? AND COALESCE(Procesado, 0) = 0"),
                                    args)
                        : c.execute(TPV_SQL("UPDATE VentasSinZeta SET Devido = 0, FormaPago = ? WHERE Documento = ? "
                                            "AND ROUND(Devido * 100) = ? AND COALESCE(Procesado, 0) = 0"),
                                    args);
        else
            n = cerrado ? c.execute(TPV_SQL("UPDATE Ventas SET Devido = ? WHERE Documento = ? "
                                            "AND ROUND(Devido * 100) = ? AND COALESCE(Procesado, 0) = 0"),
                                    args)
                        : c.execute(TPV_SQL("UPDATE VentasSinZeta SET Devido = ? WHERE Documento = ? "
                                            "AND ROUND(Devido * 100) = ? AND COALESCE(Procesado, 0) = 0"),
                                    args);
        // Throwing here also undoes the collections already made on earlier notes of the list,
        // since the transaction is not committed.
        if (n != 1)
            throw AlbaranNoPendiente(doc);
        // One collection record is written for each note touched, with the part paid and what
        // remains: for the second note of the example, 2000 collected and 2000 owed.
        CobroDocumento cobro;
        cobro.Anio = anio;
        cobro.FormaCobro = formaCobro;
        cobro.ImporteCobrado = parte;
        cobro.ImporteDebido = resto;
        cobro.NDocumento = doc;
        cobro.Ncaja = caja.CajaDefecto;
        cobro.Observaciones = QStringLiteral("Pago ALBARAN  ") + mostrado(doc);
        cobro.Serie = rs.text(QStringLiteral("Serie"));
        GrabaCobroDocumento(app, cobro);
        queda -= parte;
    }
    // Money left after the last note means that the amount was more than the notes owe together.
    // This is known after the loop, when the notes have been updated, and the exception before the
    // commit undoes those updates.
    if (queda > 0)
        throw std::invalid_argument("El importe a cobrar no puede ser superior a lo debido");
    t.commit();
    return importe;
}

} // namespace tpv
