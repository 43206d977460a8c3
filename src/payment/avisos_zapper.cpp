/*
 * Reads the QR payments stored in the Zapper table, adds up what an order has paid, marks payments
 * as handled and builds the rows of the notices screen. Sum and mark share the same filter on
 * Tratado, so once an order is marked its sum falls to 0. The list is built in two passes: first
 * the rows, then one sum per row for the difference.
 */
#include "payment/avisos_zapper.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "platform/statement_registry.h"

namespace tpv {

namespace {

// "FS000123" gives "FS123"; when the part after the second character is not a number it stays as
// it is.
QString documentoVisible(const QString &codigo)
{
    if (codigo.size() <= 2)
        return codigo;
    bool ok = false;
    const qlonglong n = codigo.mid(2).toLongLong(&ok);
    return codigo.left(2) + (ok ? QString::number(n) : codigo.mid(2));
}

} // namespace

Centimos SumaPagadoZapper(App &app, const QString &orden)
{
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT PaidAmount FROM Zapper WHERE Tratado = 0 AND MerchantOrderId = ?"), {orden});
    Centimos suma = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (!rs.isNull(QStringLiteral("PaidAmount")))
            suma += ACentimos(rs.number(QStringLiteral("PaidAmount")));
    return suma;
}

// The 0 of a failed read looks the same as no payments; code that must tell them apart calls
// SumaPagadoZapper, as the list does.
Centimos DameImportePagadoZapper(App &app, const QString &orden)
{
    try {
        return SumaPagadoZapper(app, orden);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("DameImportePagadoZapper ") + TextoErrorRegistro(e));
        return 0;
    }
}

void MarcaZapperTratado(App &app, const QString &orden)
{
    SesionPrincipal(app).execute(TPV_SQL("UPDATE Zapper SET Tratado = 1 WHERE Tratado = 0 AND MerchantOrderId = ?"), {orden});
}

QList<AvisoZapper> CargaAvisosZapper(App &app)
{
    db::Recordset rs = SesionPrincipal(app).query(TPV_SQL("SELECT * FROM Zapper WHERE Z = 0 ORDER BY Miid DESC"));
    QList<AvisoZapper> lista;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        AvisoZapper a;
        a.MerchantOrderId = rs.text(QStringLiteral("MerchantOrderId"));
        a.Documento = documentoVisible(a.MerchantOrderId);
        a.MesaCliente = rs.text(QStringLiteral("TableName")) + u'\n' + rs.text(QStringLiteral("CustomerFullName"));
        a.Operador = rs.text(QStringLiteral("WaiterName"));
        const QString fecha = rs.text(QStringLiteral("PaymentDate"));
        const qsizetype blanco = fecha.indexOf(u' ');
        // Keeps five characters after the first blank, so "14:32:10" becomes "14:32"; a text
        // without a blank is shown whole.
        a.FechaHora = blanco < 0 ? fecha : fecha.left(blanco) + u'\n' + fecha.mid(blanco + 1).left(5);
        a.Importe = rs.isNull(QStringLiteral("InvoicedAmount")) ? 0 : ACentimos(rs.number(QStringLiteral("InvoicedAmount")));
        a.Pagado = rs.isNull(QStringLiteral("PaidAmount")) ? 0 : ACentimos(rs.number(QStringLiteral("PaidAmount")));
        lista << a;
    }
    // A lookup that fails fails the list: read as nothing pending, every
    // order would show as settled.
    for (AvisoZapper &a : lista) {
        // The sum covers the whole order, not just this row: with 5000 invoiced and two unhandled
        // payments of 2000 and 3000, both rows show a difference of 0.
        Centimos pagado = SumaPagadoZapper(app, a.MerchantOrderId);
        // A sum of 0 is what an order with its payments already handled gives, so it counts as
        // settled; 3000 unhandled out of 5000 leaves 2000.
        if (pagado == 0)
            pagado = a.Importe;
        a.Diferencia = a.Importe - pagado;
    }
    return lista;
}

} // namespace tpv
