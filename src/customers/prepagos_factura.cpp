#include "customers/prepagos_factura.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/formato.h"
#include "platform/statement_registry.h"

namespace tpv {

namespace {

QString nombreCliente(db::Connection &c, const QString &cliente)
{
    if (cliente.trimmed().isEmpty() || cliente.trimmed() == u"0")
        return QStringLiteral("Cliente Varios");
    const db::Recordset rs = c.query(TPV_SQL("SELECT Nombre FROM Clientes WHERE CodInterno = ?"), {cliente});
    return rs.isEmpty() ? QStringLiteral("Cliente Borrado") : rs.text(QStringLiteral("Nombre"));
}

} // namespace

QList<FacturaPrepago> CargaFacturasPrepago(App &app)
{
    db::Connection &c = SesionPrincipal(app);
    QList<FacturaPrepago> facturas;
    const db::Recordset periodos[] = {
        c.query(TPV_SQL("SELECT v.Cliente, v.Importe, v.Fecha, v.Documento FROM Ventas v "
                        "JOIN LineasVentas l ON l.Documento = v.Documento WHERE l.CodigoArticulo = '0099' "
                        "ORDER BY v.Fecha, v.Documento")),
        c.query(TPV_SQL("SELECT v.Cliente, v.Importe, v.Fecha, v.Documento FROM VentasSinZeta v "
                        "JOIN LineasVentasSinZeta l ON l.Documento = v.Documento WHERE l.CodigoArticulo = '0099' "
                        "ORDER BY v.Fecha, v.Documento")),
    };
    for (db::Recordset rs : periodos)
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            FacturaPrepago f;
            f.Cliente = rs.text(QStringLiteral("Cliente"));
            f.Nombre = nombreCliente(c, f.Cliente);
            f.Fecha = rs.value(QStringLiteral("Fecha")).toDate();
            f.Documento = rs.text(QStringLiteral("Documento"));
            f.Limite = rs.isNull(QStringLiteral("Importe")) ? 0 : ACentimos(rs.number(QStringLiteral("Importe")));
            f.Consumido = DameConsumidoFactura(app, f.Documento);
            facturas << f;
        }
    return facturas;
}

Centimos DameConsumidoFactura(App &app, const QString &factura)
{
    db::Connection &c = SesionPrincipal(app);
    Centimos suma = 0;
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
