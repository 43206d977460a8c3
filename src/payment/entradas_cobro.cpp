#include "payment/entradas_cobro.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "payment/vales_devolucion.h"
#include "platform/statement_registry.h"

namespace tpv {

QString ValidaEntradaDocumento(App &app, QString &numero)
{
    numero = NormalizaNumeroVale(numero);
    db::Connection &s = SesionPrincipal(app);
    db::Recordset rs = s.query(
        TPV_SQL("SELECT DISTINCT v.Documento FROM VentasSinZeta v INNER JOIN LineasVentasSinZeta l "
                "ON l.Documento = v.Documento WHERE (v.Procesado = ? OR v.Procesado IS NULL) "
                "AND l.TipoArticulo = 'G' AND TRIM(v.Numero) = ? ORDER BY v.Documento"),
        {false, numero});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString documento = rs.text(QStringLiteral("Documento"));
        if (s.execute(TPV_SQL("UPDATE VentasSinZeta SET Procesado = ? WHERE Documento = ? AND (Procesado = ? OR Procesado IS NULL)"),
                      {true, documento, false})
            > 0)
            return documento;
    }
    return QString();
}

void DesmarcaEntradaDocumento(App &app, const QString &documento)
{
    SesionPrincipal(app).execute(TPV_SQL("UPDATE VentasSinZeta SET Procesado = ? WHERE Documento = ?"), {false, documento});
}

QString NumeroCodigoBarrasDocumento(const QString &codigo, const QString &serie)
{
    const QString s = serie.trimmed();
    if (codigo.size() <= 3 || s.isEmpty())
        return QString();
    if (codigo.mid(1, 2) != QString::number(s.at(0).unicode()))
        return QString();
    return NormalizaNumeroVale(codigo.mid(3, codigo.size() - 4));
}

} // namespace tpv
