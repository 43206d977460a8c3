/*
 * Reads a customer's past sales and the lines of one of them for the consumption history, and
 * converts between the stored and the short form of a document code. Both queries join the closed
 * and the open tables with UNION ALL, so the same value is bound twice. The sums are added up
 * while the rows are read, and the averages are taken from them afterwards.
 */
#include "customers/consumos_cliente.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/formato.h"
#include "core/nombre_foto_operador.h"
#include "platform/statement_registry.h"

namespace tpv {

ConsumosCliente CargaConsumosCliente(App &app, const QString &cliente, const QDate &hoy)
{
    ConsumosCliente c;
    // The closed periods and the open one alike: today's sales count too.
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT Documento, Fecha, Hora, Importe, nComensales, Devido FROM Ventas WHERE Cliente = ? "
                "UNION ALL SELECT Documento, Fecha, Hora, Importe, nComensales, Devido FROM VentasSinZeta "
                "WHERE Cliente = ? ORDER BY Fecha DESC, Hora DESC, Documento DESC"),
        {cliente, cliente});
    // addMonths stays inside the shorter month: for 31 March the period starts on the last day of
    // February.
    const QDate mes = hoy.addMonths(-1);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        VentaConsumo v;
        v.Documento = rs.text(QStringLiteral("Documento"));
        v.Fecha = rs.value(QStringLiteral("Fecha")).toDate();
        v.Hora = rs.text(QStringLiteral("Hora")).left(5);
        v.Importe = rs.isNull(QStringLiteral("Importe")) ? 0 : ACentimos(rs.number(QStringLiteral("Importe")));
        v.nComensales = rs.isNull(QStringLiteral("nComensales")) ? 0 : int(rs.number(QStringLiteral("nComensales")));
        // The rows come newest first, so the sale read while the list is still empty is the latest
        // one.
        if (c.Ventas.isEmpty())
            c.UltimaVenta = v.Importe;
        c.Total += v.Importe;
        if (v.Fecha >= mes && v.Fecha <= hoy) {
            c.TotalMes += v.Importe;
            ++c.NumeroVentasMes;
        }
        c.Ventas << v;
    }
    c.NumeroVentas = int(c.Ventas.size());
    // The division is done on the decimal amount and converted back to cents: 1000 cents over 3
    // sales give 333. A count of zero gives 0 instead of a division by zero.
    c.MediaMes = c.NumeroVentasMes ? ACentimos(DeCentimos(c.TotalMes) / c.NumeroVentasMes) : 0;
    c.Media = c.NumeroVentas ? ACentimos(DeCentimos(c.Total) / c.NumeroVentas) : 0;
    return c;
}

QList<LineaConsumo> LineasConsumo(App &app, const QString &documento)
{
    QList<LineaConsumo> lineas;
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT Linea, Cantidad, Descripcion, Operador, Numerico FROM LineasVentas WHERE Documento = ? "
                "UNION ALL SELECT Linea, Cantidad, Descripcion, Operador, Numerico FROM LineasVentasSinZeta "
                "WHERE Documento = ? ORDER BY Linea"),
        {documento, documento});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        LineaConsumo l;
        l.Cantidad = rs.isNull(QStringLiteral("Cantidad")) ? 0 : rs.number(QStringLiteral("Cantidad"));
        l.Descripcion = rs.text(QStringLiteral("Descripcion"));
        // An operator removed since the sale still shows by name.
        l.Operador = DameNombreFotoOperadorBorrado(app, rs.text(QStringLiteral("Operador"))).Nombre;
        l.Importe = rs.isNull(QStringLiteral("Numerico")) ? 0 : ACentimos(rs.number(QStringLiteral("Numerico")));
        lineas << l;
    }
    return lineas;
}

QString CodigoCortoConsumo(const QString &documento)
{
    bool ok = false;
    // Reading the rest as a number drops its zeros; a rest that is no number is kept as it stands.
    const qlonglong n = documento.mid(2).toLongLong(&ok);
    return documento.left(2) + (ok ? QString::number(n) : documento.mid(2));
}

QString DocumentoDeCodigoCorto(const QString &corto)
{
    return corto.left(2) + RellenaCeros(corto.mid(2));
}

} // namespace tpv
