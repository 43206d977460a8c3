#include "payment/vales_devolucion.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/totales_documento.h"
#include "platform/statement_registry.h"
#include "state/catalogo_cobros.h"

namespace tpv {

QString NormalizaNumeroVale(const QString &texto)
{
    const QString t = texto.trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
        negativo = t.at(i++) == u'-';
    qlonglong n = 0;
    for (; i < t.size() && t.at(i).isDigit() && n < 100000000000000LL; ++i)
        n = n * 10 + t.at(i).digitValue();
    return QString::number(negativo ? -n : n);
}

QString NumeroCortoVale(const QString &documento)
{
    return documento.left(2) + QString::number(documento.mid(2).toLongLong());
}

std::optional<ValeDevolucion> BuscaValeDevolucion(App &app, const QString &numero)
{
    const QList<ValeDevolucion> vales = BuscaValesDevolucion(app, numero);
    return vales.isEmpty() ? std::nullopt : std::optional<ValeDevolucion>(vales.first());
}

QList<ValeDevolucion> BuscaValesDevolucion(App &app, const QString &numero)
{
    db::Connection &s = SesionPrincipal(app);
    // A delivery note with voucher lines, or a refund ticket or invoice
    // paid by the voucher's method.
    db::Recordset rs = s.query(
        TPV_SQL("SELECT v.Documento, v.Fecha, v.Importe, v.Tipo FROM VentasSinZeta v INNER JOIN LineasVentasSinZeta l "
                "ON l.Documento = v.Documento WHERE (v.Procesado = ? OR v.Procesado IS NULL) "
                "AND (v.Tipo = 'A' OR (v.Tipo IN ('T', 'F') AND v.FormaPago = ? AND v.Importe < 0)) "
                "AND l.TipoArticulo = 'D' AND TRIM(v.Numero) = ? ORDER BY v.Tipo, v.Documento"),
        {false, kFormaPagoVale, numero});
    bool abierto = true;
    if (rs.isEmpty()) {
        abierto = false;
        rs = s.query(TPV_SQL("SELECT v.Documento, v.Fecha, v.Importe, v.Tipo FROM Ventas v INNER JOIN LineasVentas l "
                             "ON l.Documento = v.Documento WHERE (v.Procesado = ? OR v.Procesado IS NULL) "
                             "AND (v.Tipo = 'A' OR (v.Tipo IN ('T', 'F') AND v.FormaPago = ? AND v.Importe < 0)) "
                             "AND l.TipoArticulo = 'D' AND TRIM(v.Numero) = ? ORDER BY v.Tipo, v.Documento"),
                     {false, kFormaPagoVale, numero});
    }
    QList<ValeDevolucion> vales;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString documento = rs.text(QStringLiteral("Documento"));
        if (!vales.isEmpty() && vales.last().Documento == documento) {
            ++vales.last().FilasD;
            continue;
        }
        ValeDevolucion v;
        v.Documento = documento;
        const QVariant fecha = rs.value(QStringLiteral("Fecha"));
        v.Fecha = fecha.typeId() == QMetaType::QDateTime ? fecha.toDateTime().date() : fecha.toDate();
        v.Importe = ACentimos(rs.number(QStringLiteral("Importe")));
        v.FilasD = 1;
        v.Declarado = rs.text(QStringLiteral("Tipo")).trimmed() != u"A";
        vales << v;
    }
    for (ValeDevolucion &v : vales) {
        const db::Recordset tipos =
            abierto ? s.query(TPV_SQL("SELECT DISTINCT IvaArticulo FROM LineasVentasSinZeta WHERE Documento = ? ORDER BY IvaArticulo"),
                              {v.Documento})
                    : s.query(TPV_SQL("SELECT DISTINCT IvaArticulo FROM LineasVentas WHERE Documento = ? ORDER BY IvaArticulo"),
                              {v.Documento});
        db::Recordset t = tipos;
        for (t.moveFirst(); !t.eof(); t.moveNext())
            v.TiposIva << t.number(QStringLiteral("IvaArticulo"));
        if (v.TiposIva.isEmpty())
            v.TiposIva << 0;
    }
    return vales;
}

bool MarcaValeRedimido(App &app, const QString &documento)
{
    db::Connection &s = SesionPrincipal(app);
    db::Transaction t(s);
    int n = s.execute(TPV_SQL("UPDATE VentasSinZeta SET Procesado = ? WHERE Documento = ? AND (Procesado = ? OR Procesado IS NULL)"),
                      {true, documento, false});
    n += s.execute(TPV_SQL("UPDATE Ventas SET Procesado = ? WHERE Documento = ? AND (Procesado = ? OR Procesado IS NULL)"),
                   {true, documento, false});
    t.commit();
    return n > 0;
}

void DesmarcaValeRedimido(App &app, const QString &documento)
{
    db::Connection &s = SesionPrincipal(app);
    db::Transaction t(s);
    s.execute(TPV_SQL("UPDATE VentasSinZeta SET Procesado = ? WHERE Documento = ?"), {false, documento});
    s.execute(TPV_SQL("UPDATE Ventas SET Procesado = ? WHERE Documento = ?"), {false, documento});
    t.commit();
}

QList<LineaTicket> LineasValeDevolucion(const ValeDevolucion &vale, bool nuevoVale, const QString &operador)
{
    LineaTicket base;
    base.Codigo = QStringLiteral("0097");
    base.Descripcion = QStringLiteral("Vale devolucion (") + NumeroCortoVale(vale.Documento) + u')';
    base.DescripcionTactil = base.Descripcion;
    base.CodigoFamilia = QStringLiteral("00");
    base.Nlinea = QStringLiteral("00");
    base.Grupo = QStringLiteral("0");
    base.Cantidad = 1;
    base.TipoArticulo = nuevoVale ? QStringLiteral("D") : QStringLiteral("K");
    base.Operador = operador;
    const QList<double> tipos = vale.FilasD > 1 ? vale.TiposIva : QList<double>{vale.TiposIva.value(0)};
    const Centimos total = vale.Importe;
    const qsizetype partes = tipos.size();
    QList<LineaTicket> lineas;
    Centimos repartido = 0;
    for (qsizetype i = 0; i < partes; ++i) {
        // Each part in cents; the last takes what is left, so they add up.
        const Centimos parte = i + 1 < partes ? total / Centimos(partes) : total - repartido;
        repartido += parte;
        LineaTicket l = base;
        l.IvaArticulo = tipos.at(i);
        l.Punitario = l.Precio = DeCentimos(parte);
        lineas << l;
    }
    return lineas;
}

} // namespace tpv
