/*
 * Lists prepaid invoices with their limit and the amount already used. Sales are split between two
 * pairs of tables, one per kind of period, so the listing and the consumption sum both query each
 * pair. The listing fills the caller's list row by row and calls DameConsumidoFactura for each
 * invoice.
 */
#include "customers/prepagos_factura.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/descripciones_codigos.h"
#include "core/formato.h"
#include "platform/statement_registry.h"

namespace tpv {

QList<FacturaPrepago> CargaFacturasPrepago(App &app)
{
    // If the read throws, this list is lost with the exception; a caller that wants the partial
    // result uses the overload below.
    QList<FacturaPrepago> facturas;
    CargaFacturasPrepago(app, facturas);
    return facturas;
}

void CargaFacturasPrepago(App &app, QList<FacturaPrepago> &facturas)
{
    db::Connection &c = SesionPrincipal(app);
    // Each period is read once the one before it is listed: a failure keeps
    // the invoices listed so far.
    const auto periodo = [&](const QString &sql) {
        db::Recordset rs = c.query(sql);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            FacturaPrepago f;
            f.Cliente = rs.text(QStringLiteral("Cliente"));
            // Name and consumption are looked up separately for each row, so the number of queries
            // grows with the number of invoices.
            f.Nombre = DameNombreDniCliente(app, f.Cliente).Nombre;
            f.Fecha = rs.value(QStringLiteral("Fecha")).toDate();
            f.Documento = rs.text(QStringLiteral("Documento"));
            // An invoice without a stored amount gets a limit of 0.
            f.Limite = rs.isNull(QStringLiteral("Importe")) ? 0 : ACentimos(rs.number(QStringLiteral("Importe")));
            f.Consumido = DameConsumidoFactura(app, f.Documento);
            facturas << f;
        }
    };
    // The join gives one row per matching line, not per document. Sorting by document after date
    // keeps the order stable within a day.
    periodo(TPV_SQL("SELECT v.Cliente, v.Importe, v.Fecha, v.Documento FROM Ventas v "
                    "JOIN LineasVentas l ON l.Documento = v.Documento WHERE l.CodigoArticulo = '0099' "
                    "ORDER BY v.Fecha, v.Documento"));
    periodo(TPV_SQL("SELECT v.Cliente, v.Importe, v.Fecha, v.Documento FROM VentasSinZeta v "
                    "JOIN LineasVentasSinZeta l ON l.Documento = v.Documento WHERE l.CodigoArticulo = '0099' "
                    "ORDER BY v.Fecha, v.Documento"));
}

Centimos DameConsumidoFactura(App &app, const QString &factura)
{
    db::Connection &c = SesionPrincipal(app);
    Centimos suma = 0;
    // Both queries run before the loop starts. SUM over no rows yields one row with a null, hence
    // the null test; 12.50 in one period and 7.50 in the other give 2000 cents.
    for (const db::Recordset &rs :
         {c.query(TPV_SQL("SELECT SUM(v.Importe) AS total FROM LineasPagosAnticipados p JOIN Ventas v ON v.Documento = p.Albaran "
                          "WHERE p.Factura = ?"),
                  {factura}),
          c.query(TPV_SQL("SELECT SUM(v.Importe) AS total FROM LineasPagosAnticipados p JOIN VentasSinZeta v ON v.Documento = p.Albaran "
                          "WHERE p.Factura = ?"),
                  {factura})})
        if (!rs.isEmpty() && !rs.isNull(QStringLiteral("total")))
            suma += ACentimos(rs.number(QStringLiteral("total")));
    return suma;
}

} // namespace tpv
