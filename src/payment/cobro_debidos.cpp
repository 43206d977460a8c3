#include "payment/cobro_debidos.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/descripciones_codigos.h"
#include "core/documentos_venta.h"
#include "platform/statement_registry.h"
#include "state/ajustes_caja.h"

namespace tpv {

QString CodigoDocumentoDebido(const QString &tipo, const QString &serie, const QString &numero)
{
    return tipo + serie + QStringLiteral("%1").arg(numero.trimmed().toLongLong(), 13, 10, QChar(u'0'));
}

DocumentoDebido LeeDocumentoDebido(App &app, const QString &documento)
{
    db::Connection &s = SesionPrincipal(app);
    DocumentoDebido d;
    d.Documento = documento;
    db::Recordset rs = s.query(TPV_SQL("SELECT IVA, Base, Devido, Importe, Fecha, Cliente FROM Ventas WHERE Documento = ?"),
                               {documento});
    if (rs.isEmpty()) {
        rs = s.query(TPV_SQL("SELECT IVA, Base, Devido, Importe, Fecha, Cliente FROM VentasSinZeta WHERE Documento = ?"),
                     {documento});
        d.Abierto = true;
    }
    if (rs.isEmpty()) {
        d.Abierto = false;
        return d;
    }
    d.Existe = true;
    d.Base = ACentimos(rs.number(QStringLiteral("Base")));
    d.Iva = ACentimos(rs.number(QStringLiteral("IVA")));
    d.Importe = ACentimos(rs.number(QStringLiteral("Importe")));
    const QVariant fecha = rs.value(QStringLiteral("Fecha"));
    d.Fecha = fecha.typeId() == QMetaType::QDateTime ? fecha.toDateTime().date() : fecha.toDate();
    d.DebidoLeido = rs.value(QStringLiteral("Devido"));
    d.Debido = d.DebidoLeido.isNull() ? 0 : ACentimos(d.DebidoLeido.toDouble());
    d.Cliente = rs.text(QStringLiteral("Cliente"));
    const db::Recordset c = s.query(TPV_SQL("SELECT Nombre FROM Clientes WHERE CodInterno = ?"), {d.Cliente});
    if (!c.isEmpty()) {
        d.NombreCliente = c.text(QStringLiteral("Nombre"));
    } else {
        d.NombreCliente = d.Abierto ? QStringLiteral("Clientes Varios") : QStringLiteral("Clientes varios");
        d.Cliente = QStringLiteral("0");
    }
    return d;
}

QList<FormaCobroDebido> FormasCobroDebido(App &app)
{
    db::Connection &s = SesionPrincipal(app);
    const bool soloPagos = HayFormasSoloPagos(app);
    db::Recordset rs = soloPagos
                           ? s.query(TPV_SQL("SELECT Codigo, Descripcion FROM FormasPago WHERE SoloPagos = ? AND Codigo <> 'CRE' "
                                             "ORDER BY Orden, Descripcion"),
                                     {true})
                           : s.query(TPV_SQL("SELECT Codigo, Descripcion FROM FormasPago ORDER BY Orden, Descripcion"));
    QList<FormaCobroDebido> formas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString codigo = rs.text(QStringLiteral("Codigo"));
        if (codigo != u"ZAP" && codigo != u"CRE")
            formas << FormaCobroDebido{codigo, rs.text(QStringLiteral("Descripcion"))};
    }
    return formas;
}

std::optional<Centimos> PrevisionDocumento(App &app, const QString &documento)
{
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT Importe FROM PrevisionDePagos WHERE NAlbaran = ? AND EsIngreso = 1"), {documento});
    if (rs.isEmpty())
        return std::nullopt;
    Centimos suma = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        suma += ACentimos(rs.number(QStringLiteral("Importe")));
    return suma;
}

void GrabaVencimientosCobro(App &app, const QList<PrevisionPago> &apuntes)
{
    db::Connection &s = SesionPrincipal(app);
    db::Transaction t(s);
    for (const PrevisionPago &p : apuntes)
        GrabaPrevisionPagoFormaPago(app, p);
    t.commit();
}

ResultadoCobroDebido GrabaCobroDebido(App &app, const DocumentoDebido &doc, const QString &formaCobro, Centimos importe,
                                      const QString &marcaCobro, const QString &observaciones)
{
    db::Connection &s = SesionPrincipal(app);
    db::Transaction t(s);
    const double queda = DeCentimos(doc.Debido - importe);
    int n = 0;
    if (doc.DebidoLeido.isNull()) {
        n = doc.Abierto ? s.execute(TPV_SQL("UPDATE VentasSinZeta SET Devido = ? WHERE Documento = ? AND Devido IS NULL"),
                                    {queda, doc.Documento})
                        : s.execute(TPV_SQL("UPDATE Ventas SET Devido = ? WHERE Documento = ? AND Devido IS NULL"),
                                    {queda, doc.Documento});
    } else {
        // Still owing what was read, compared in whole cents: a stored
        // floating value is never matched for equality.
        const qint64 leido = ACentimos(doc.DebidoLeido.toDouble());
        n = doc.Abierto ? s.execute(TPV_SQL("UPDATE VentasSinZeta SET Devido = ? WHERE Documento = ? "
                                            "AND ROUND(Devido * 100) = ?"),
                                    {queda, doc.Documento, leido})
                        : s.execute(TPV_SQL("UPDATE Ventas SET Devido = ? WHERE Documento = ? AND ROUND(Devido * 100) = ?"),
                                    {queda, doc.Documento, leido});
    }
    if (n != 1)
        return ResultadoCobroDebido::Cambiado;
    const auto &caja = app.state<AjustesCaja>();
    CobroDocumento c;
    c.Anio = app.clock().today().toString(QStringLiteral("yy"));
    c.FormaCobro = formaCobro;
    c.ImporteCobrado = importe;
    c.ImporteDebido = doc.Debido;
    c.NDocumento = doc.Documento;
    c.Ncaja = caja.CajaDefecto;
    c.Observaciones = QStringLiteral("Cobro desde el FrontOffice");
    c.Serie = caja.SerieTerminal;
    c.Z = 0;
    c.IdCobroPrevision = marcaCobro;
    GrabaCobroDocumento(app, c);
    PrevisionPago p;
    p.CodigoProveedor = doc.Cliente;
    p.Fecha = QDateTime(app.clock().today(), QTime(0, 0));
    p.Importe = importe;
    p.ImporteTotalFactura = doc.Debido;
    p.NAlbaran = doc.Documento;
    p.Observaciones = observaciones.isEmpty() ? QStringLiteral(" ") : observaciones;
    p.Proveedor = doc.NombreCliente;
    p.FormasPago = formaCobro;
    p.IdCobroPrevision = marcaCobro;
    GrabaPrevisionPagoFormaPago(app, p);
    t.commit();
    return ResultadoCobroDebido::Hecho;
}

} // namespace tpv
