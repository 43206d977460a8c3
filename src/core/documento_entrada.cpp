/*
 * Stores goods receipts and supplier orders in the purchasing tables and reads them back as a
 * Documento. Writing first normalises the value and runs its refusals, then inserts the header,
 * the lines and each line's stock and cost movement, and last an optional invoice row with its
 * summary line. Every statement goes through the connection SesionPrincipal gives, and nothing
 * here begins or commits a transaction, so the row locks and the all-or-nothing result depend on
 * the caller's. One TotalesDocumento feeds the header, the line VAT shares and the invoice, which
 * keeps them in agreement.
 */
#include "core/documento_entrada.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/fechas.h"
#include "core/reparto_division.h"
#include "platform/connection.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVariantList>

namespace tpv {

namespace {

QString oCero(const QString &texto) { return texto.trimmed().isEmpty() ? QStringLiteral("0") : texto.trimmed(); }

// Writes one header row, either the receipt's own or, with `filaFactura`, the supplier invoice's.
// The invoice row repeats the same totals under another key, but names no order and leaves
// Facturado at 0. Values are bound by position, so the order of `p` must follow the column list
// exactly.
void insertaCabecera(db::Connection &c, const Documento &d, const TotalesDocumento &t, const QString &clave,
                     bool filaFactura, QDate dia)
{
    const DatosEntrada &e = d.entrada;
    QVariantList p{clave, e.proveedor, d.numero, filaFactura ? 1 : 0, e.almacen, dia,
                   filaFactura ? QStringLiteral("0") : e.pedido, e.referencia, e.canal, e.dtoGlobal, e.dtoPP,
                   qlonglong(e.portes), qlonglong(t.base), qlonglong(t.cuota), qlonglong(t.total)};
    // The columns run Base1 to Base5, then Iva1 to Iva5, then Total1 to Total5, so VAT and totals
    // are gathered apart and appended after the bases.
    QVariantList cuotas, totales;
    // The loop runs for every slot, not only for the groups present, because the statement has a
    // fixed number of placeholders. With two rates, slots 3 to 5 take a default group.
    for (int k = 0; k < kMaximoIvasEntrada; ++k) {
        const GrupoTotales g = k < t.grupos.size() ? t.grupos[k] : GrupoTotales{};
        p << qlonglong(g.base);
        cuotas << qlonglong(g.cuota);
        totales << qlonglong(g.total);
    }
    p << cuotas << totales;
    // A receipt stored with its invoice counts as invoiced.
    p << (filaFactura ? 0 : (e.esFactura ? 1 : 0));
    c.execute(TPV_SQL("INSERT INTO EntradaMercancia (NumeroEntrada, CodProveedor, NFactura, Esfactura, Almacen, Fecha, "
                      "NPedido, Referencia, Canal, DtoGlobal, DtoPP, Portes, Base, Iva, Total, "
                      "Base1, Base2, Base3, Base4, Base5, Iva1, Iva2, Iva3, Iva4, Iva5, "
                      "Total1, Total2, Total3, Total4, Total5, Facturado, FacturaPagada, TipoIva) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                      "?, ?, ?, ?, ?, ?, 0, 'N')"),
              p);
}

// `cuota` and `unidadesStock` come from the caller rather than from the line: VAT is shared out
// over the whole document, and the invoice summary line counts one unit although its factor is 0.
void insertaLinea(db::Connection &c, const QString &clave, int linea, const LineaDocumento &l, Centimos cuota,
                  double unidadesStock)
{
    c.execute(TPV_SQL("INSERT INTO LineasEntradaMercancia (NumeroEntrada, Linea, CodigoProducto, Descripcion, "
                      "CantidadEntrada, CantidadProporcional, CantidadEntradaTotal, PrecioEntrada, DescuentoLinea, "
                      "FactorConversion, IvaAplicado, Bruto, IvaTotal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {clave, linea, l.codigo, l.descripcion.left(100), l.cantidad, l.unidadesFactor, unidadesStock,
               qlonglong(l.precioCompra), l.descuento, oCero(l.factor), l.tipoIva, qlonglong(l.importe),
               qlonglong(cuota)});
}

// Each line's share of its rate's VAT, in line order: the shares of a rate
// add up to the rate's VAT in the header.
QList<Centimos> cuotasLineas(const Documento &d, const TotalesDocumento &t)
{
    // Starting from 0 covers the lines skipped below, such as those of a group without VAT.
    QList<Centimos> r(d.lineas.size(), 0);
    for (const GrupoTotales &g : t.grupos) {
        QList<int> indices;
        QList<Centimos> pesos;
        for (int i = 0; i < d.lineas.size(); ++i)
            if (d.lineas[i].tipoIva == g.tipoIva) {
                indices << i;
                // Weights are taken from `t.lineas` by the line's index, so `t` must have been
                // worked out from this same `d` with its lines unchanged.
                pesos << t.lineas[i];
            }
        if (indices.isEmpty() || g.cuota == 0)
            continue;
        // The rate's VAT is split as a whole instead of being rounded line by line: three equal
        // lines sharing 100 cents cannot all get the same whole amount, and separate rounding
        // would lose a cent.
        const QList<Centimos> partes = RepartoProporcional(g.cuota, pesos);
        for (int j = 0; j < indices.size(); ++j)
            r[indices[j]] = partes[j];
    }
    return r;
}

} // namespace

// Receipts and invoices share the NumeroEntrada column, and the separator alone tells their keys
// apart: supplier "B1" with document "45" gives "B1#45" for the receipt and "B1*45" for its
// invoice.
QString ClaveEntradaMercancia(const QString &cif, const QString &documento) { return cif + u'#' + documento; }
QString ClaveFacturaProveedor(const QString &cif, const QString &documento) { return cif + u'*' + documento; }
bool EsCodigoEntradaMercancia(const QString &codigo) { return codigo.contains(u'#'); }
bool EsClaseCompra(ClaseDocumento clase)
{
    return clase == ClaseDocumento::EntradaMercancia || clase == ClaseDocumento::PedidoProveedor;
}

// Compares the numbers as integers, so "10" ranks above "9". An empty list gives "1".
QString SiguienteNumeroPedido(App &app)
{
    db::Recordset rs = SesionPrincipal(app).query(TPV_SQL("SELECT npedido FROM pedidos"));
    qlonglong mayor = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString t = rs.text(QStringLiteral("npedido")).trimmed();
        int i = 0;
        while (i < t.size() && t[i].isDigit())
            ++i;
        // Only the leading digits count: "12-B" counts as 12. Text with no leading digits, or with
        // too many for 64 bits, converts to 0 and does not raise the maximum.
        mayor = qMax(mayor, t.left(i).toLongLong());
    }
    return QString::number(mayor + 1);
}

// Normalises `d` in place, so the caller sees the number, order and date as stored. The refusals
// thrown here all come before the first insert, though `d` may already have been changed by then.
void EscribeEntradaMercancia(App &app, Documento &d)
{
    DatosEntrada &e = d.entrada;
    d.numero = d.numero.trimmed();
    e.proveedor = e.proveedor.trimmed();
    e.pedido = oCero(e.pedido);
    e.referencia = oCero(e.referencia);
    e.canal = e.canal.trimmed() == u"1" ? QStringLiteral("1") : QStringLiteral("0");
    // These resets must come before Totales(): purchase amounts are without VAT and each line's
    // discount is already in its amount, so no document discount may apply.
    d.ivaIncluido = false;
    d.descuento = 0;
    d.importeDescuento = 0;
    const bool pedido = d.clase == ClaseDocumento::PedidoProveedor;
    if (e.proveedor.isEmpty())
        throw EntradaRechazada(QStringLiteral("No se ha elegido proveedor"));
    db::Connection &c = SesionPrincipal(app);
    // An order without a number takes the next one; a number given must still be free in pedidos.
    // Either way it is copied to `e.pedido`, which fills NPedido.
    if (pedido) {
        if (d.numero.isEmpty())
            d.numero = SiguienteNumeroPedido(app);
        else if (!c.query(TPV_SQL("SELECT npedido FROM pedidos WHERE npedido = ?"), {d.numero}).isEmpty())
            throw PedidoOcupado(d.numero);
        e.pedido = d.numero;
    }
    if (d.numero.isEmpty())
        throw EntradaRechazada(QStringLiteral("Falta el número de documento del proveedor"));
    const TotalesDocumento t = d.Totales();
    // The header has five slots per figure; a sixth rate would count in the overall totals but
    // have no slot of its own.
    if (t.grupos.size() > kMaximoIvasEntrada)
        throw EntradaRechazada(QStringLiteral("No se puede grabar la entrada de mercancia.Existen mas de 5 IVAs"));

    // Orders and receipts share this table, so one supplier cannot have both under the same
    // number.
    if (!c.query(TPV_SQL("SELECT NumeroEntrada FROM EntradaMercancia WHERE CodProveedor = ? AND NFactura = ?"),
                 {e.proveedor, d.numero})
             .isEmpty())
        throw EntradaRechazada(QStringLiteral("Ya existe el documento ") + d.numero + QStringLiteral(" de este proveedor"));
    if (!d.fecha.isValid())
        d.fecha = app.clock().now();
    const QDate dia = d.fecha.date();
    const QString clave = ClaveEntradaMercancia(e.proveedor, d.numero);
    // Every article of the receipt is held in code order before any line is
    // written: two tills receiving the same articles in another order wait
    // for each other instead of deadlocking (the closing locks alike).
    QJsonArray articulos;
    // Codes travel as one JSON parameter, so the statement text stays the same for any number of
    // lines, and a repeated code does no harm inside IN.
    for (const LineaDocumento &l : d.lineas)
        articulos.append(l.codigo);
    if (c.engine() == db::Engine::PostgreSQL)
        c.query(TPV_SQL_SERVIDOR("SELECT Codigo FROM MaestroArticulos WHERE Codigo IN (SELECT CAST(a AS citext) FROM "
                                 "json_array_elements_text(CAST(? AS json)) AS m(a)) ORDER BY Codigo FOR UPDATE"),
                {QString::fromUtf8(QJsonDocument(articulos).toJson(QJsonDocument::Compact))});
    insertaCabecera(c, d, t, clave, false, dia);
    if (pedido)
        c.execute(TPV_SQL("INSERT INTO pedidos (npedido, CodProveedor, Fecha) VALUES (?, ?, ?)"),
                  {d.numero, e.proveedor, dia});
    // The table keeps just the supplier's latest purchase: all its earlier rows go, including
    // articles absent from this one.
    c.execute(TPV_SQL("DELETE FROM UltimaCompraProveedor WHERE CIF = ?"), {e.proveedor});
    const QList<Centimos> cuotas = cuotasLineas(d, t);
    for (int i = 0; i < d.lineas.size(); ++i) {
        const LineaDocumento &l = d.lineas[i];
        const int linea = i + 1;
        insertaLinea(c, clave, linea, l, cuotas[i], l.UnidadesStock());
        c.execute(TPV_SQL("INSERT INTO UltimaCompraProveedor (CIF, Linea, CodigoProducto, CantidadEntrada, "
                          "CantidadProporcional, CantidadEntradaTotal, PrecioEntrada, DescuentoLinea, FactorConvesion, "
                          "IvaAplicado, Bruto, IvaTotal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {e.proveedor, linea, l.codigo, l.cantidad, l.unidadesFactor, l.UnidadesStock(),
                   qlonglong(l.precioCompra), l.descuento, oCero(l.factor), l.tipoIva, qlonglong(l.importe),
                   qlonglong(cuotas[i])});
        // Must follow insertaLinea: the cost is recalculated from the stored purchase lines and
        // has to include this one.
        ActualizaStockCoste(app, e.almacen, l.UnidadesStock(), l.codigo);
    }
    if (e.esFactura) {
        const QString factura = ClaveFacturaProveedor(e.proveedor, d.numero);
        insertaCabecera(c, d, t, factura, true, dia);
        // The invoice's summary line: one unit of the whole invoice, no
        // proportional quantity; no article, so it moves no stock.
        LineaDocumento resumen;
        resumen.codigo = d.numero + u' ' + dia.toString(QStringLiteral("dd/MM/yyyy"));
        resumen.cantidad = 1;
        resumen.unidadesFactor = 0;
        // Cents become ten-thousandths of a euro: a total of 1234 cents is stored as 123400. The
        // price is the invoice's total, while the amount is its base.
        resumen.precioCompra = t.total * 100;
        resumen.importe = t.base;
        insertaLinea(c, factura, 1, resumen, t.cuota, 1);
    }
}

// Finds receipt rows only; an invoice key gives an empty result because of the Esfactura
// condition. The left join keeps a receipt whose supplier has no row in Proveedores.
std::optional<Documento> LeeEntradaGuardada(App &app, const QString &clave)
{
    db::Connection &c = SesionPrincipal(app);
    const db::Recordset h = c.query(
        TPV_SQL("SELECT e.*, p.Nombre AS NombreProveedor FROM EntradaMercancia e "
                "LEFT JOIN Proveedores p ON p.CIF = e.CodProveedor WHERE e.NumeroEntrada = ? AND e.Esfactura = 0"),
        {clave});
    if (h.isEmpty())
        return std::nullopt;
    Documento d;
    d.ivaIncluido = false;
    d.numero = h.text(QStringLiteral("NFactura"));
    // The header row does not say which kind it is: a matching number and supplier in pedidos
    // makes it an order.
    d.clase = c.query(TPV_SQL("SELECT npedido FROM pedidos WHERE npedido = ? AND CodProveedor = ?"),
                      {d.numero, h.text(QStringLiteral("CodProveedor"))})
                      .isEmpty()
                  ? ClaseDocumento::EntradaMercancia
                  : ClaseDocumento::PedidoProveedor;
    // Only the day is stored, so the time reads back as midnight.
    d.fecha = QDateTime(DiaGuardado(h.value(QStringLiteral("Fecha"))), QTime(0, 0));
    DatosEntrada &e = d.entrada;
    e.proveedor = h.text(QStringLiteral("CodProveedor"));
    e.nombreProveedor = h.text(QStringLiteral("NombreProveedor"));
    e.almacen = h.text(QStringLiteral("Almacen"));
    e.pedido = h.text(QStringLiteral("NPedido"));
    e.referencia = h.text(QStringLiteral("Referencia"));
    e.canal = h.text(QStringLiteral("Canal"));
    e.dtoGlobal = h.number(QStringLiteral("DtoGlobal"));
    e.dtoPP = h.number(QStringLiteral("DtoPP"));
    e.portes = h.integer(QStringLiteral("Portes"));
    // Facturado is the flag insertaCabecera sets when an invoice was stored too; Esfactura is 0 in
    // every row this query returns.
    e.esFactura = h.integer(QStringLiteral("Facturado")) != 0;
    db::Recordset rs = c.query(TPV_SQL("SELECT * FROM LineasEntradaMercancia WHERE NumeroEntrada = ? ORDER BY Linea"), {clave});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        LineaDocumento l;
        l.codigo = rs.text(QStringLiteral("CodigoProducto"));
        l.descripcion = rs.text(QStringLiteral("Descripcion"));
        l.cantidad = rs.number(QStringLiteral("CantidadEntrada"));
        l.unidadesFactor = rs.number(QStringLiteral("CantidadProporcional"));
        l.precioCompra = rs.integer(QStringLiteral("PrecioEntrada"));
        l.descuento = rs.number(QStringLiteral("DescuentoLinea"));
        l.factor = rs.text(QStringLiteral("FactorConversion"));
        l.tipoIva = rs.number(QStringLiteral("IvaAplicado"));
        l.importe = rs.integer(QStringLiteral("Bruto"));
        d.lineas << l;
    }
    return d;
}

void ActualizaStockCoste(App &app, const QString &almacen, double unidades, const QString &articulo)
{
    db::Connection &c = SesionPrincipal(app);
    // The article's row lock orders two tills receiving it at once: the
    // second waits here until the first commits, then sees its lines. A
    // warehouse row stored without a stock counts from 0, so the units
    // received are never lost in it.
    c.execute(TPV_SQL("UPDATE MaestroArticulos SET Stock = Stock WHERE Codigo = ?"), {articulo});
    // No row updated means the warehouse does not hold the article yet, so its row is created with
    // these units.
    if (c.execute(TPV_SQL("UPDATE AlmacenProductos SET Stock = COALESCE(Stock, 0) + ? WHERE CodigoAlmacen = ? AND CodigoProducto = ?"),
                  {unidades, almacen, articulo})
        == 0)
        c.execute(TPV_SQL("INSERT INTO AlmacenProductos (CodigoAlmacen, CodigoProducto, Stock) VALUES (?, ?, ?)"),
                  {almacen, articulo, unidades});
    // Runs after the warehouse change, since the article's stock is the sum over its warehouses.
    // Cost is the average with VAT over all stored purchase lines: 1210 cents for 10 units and
    // 1452 for another 10 give 2662 / 100 / 20 = 1.331 euros. With no lines, or units adding up to
    // 0, the CASE yields null and the old cost stays.
    c.execute(TPV_SQL("UPDATE MaestroArticulos SET "
                      "Stock = (SELECT COALESCE(SUM(Stock), 0) FROM AlmacenProductos WHERE CodigoProducto = ?), "
                      "Costo = COALESCE((SELECT CASE WHEN SUM(CantidadEntradaTotal) <> 0 THEN "
                      "(SUM(Bruto) + SUM(IvaTotal)) / 100.0 / SUM(CantidadEntradaTotal) END "
                      "FROM LineasEntradaMercancia WHERE CodigoProducto = ?), Costo) "
                      "WHERE Codigo = ?"),
              {articulo, articulo, articulo});
}

} // namespace tpv
