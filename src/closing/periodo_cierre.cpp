#include "closing/periodo_cierre.h"

#include "closing/filas_periodo_cierre.h"
#include "core/app.h"
#include "core/base_principal.h"
#include "core/totales_documento.h"
#include "platform/filas_consulta.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

namespace tpv {

namespace {

// Builds the period from its rows, one at a time: a document's header is
// taken from its first row, each row with a line adds that line.
class LectorPeriodo
{
public:
    explicit LectorPeriodo(PeriodoCierre &p) : m_p(p) {}

    void fila(const QStringList &nombres, const db::RowReader &r)
    {
        if (!m_c)
            m_c.emplace(nombres);
        const Columnas &c = *m_c;
        QByteArrayView bytes;
        const bool enBytes = r.utf8Cell(c.documento, bytes);
        const bool mismo = !m_p.Documentos.empty()
                           && (enBytes ? db::sameText(m_p.Documentos.back().Documento, bytes)
                                       : m_p.Documentos.back().Documento == r.text(c.documento));
        if (!mismo) {
            if (!m_p.Documentos.empty())
                m_p.Documentos.back().FinLineas = m_p.Lineas.size();
            DocumentoPeriodoCierre d;
            d.Documento = enBytes ? db::textFromUtf8(bytes) : r.text(c.documento);
            d.Importe = ACentimos(r.number(c.importe));
            d.Descuento = numero(r, c.descuento);
            d.Base = ACentimos(r.number(c.base));
            d.Iva = numero(r, c.iva);
            d.Cliente = r.text(c.cliente);
            d.ClienteConFicha = !r.isNull(c.codInterno);
            d.Dni = texto(r, c.dni);
            d.Fecha = r.value(c.fecha).toDate();
            d.FormaPago = r.text(c.formaPago);
            d.FormaPago1 = r.text(c.formaPago1);
            d.FormaPago2 = r.text(c.formaPago2);
            d.Importe1 = ACentimos(r.number(c.importe1));
            d.Importe2 = ACentimos(r.number(c.importe2));
            d.CuentaIva = r.number(c.cuentaIva) != 0;
            d.NoSustituye = r.number(c.noSustituye) != 0;
            d.PrimeraLinea = d.FinLineas = m_p.Lineas.size();
            m_p.Documentos.push_back(std::move(d));
        }
        if (r.isNull(c.lineaDe))
            return;
        LineaPeriodoCierre l;
        l.CodigoArticulo = texto(r, c.articulo, &m_articulo);
        l.Cantidad = r.number(c.cantidad);
        l.IvaArticulo = r.number(c.ivaArticulo);
        l.Numerico = numero(r, c.numerico);
        l.RecargoImporte = numero(r, c.recargoImporte);
        l.Recargo = numero(r, c.recargo);
        l.Operador = texto(r, c.operador, &m_operador);
        l.FamiliaVendible = r.number(c.vendible) != 0;
        m_p.Lineas.push_back(std::move(l));
    }

    void termina()
    {
        if (!m_p.Documentos.empty())
            m_p.Documentos.back().FinLineas = m_p.Lineas.size();
    }

private:
    struct Columnas {
        explicit Columnas(const QStringList &nombres)
        {
            const db::ColumnsByName col(nombres);
            documento = col(QStringLiteral("Documento"));
            importe = col(QStringLiteral("ImporteDocumento"));
            descuento = col(QStringLiteral("Descuento"));
            base = col(QStringLiteral("Base"));
            iva = col(QStringLiteral("IVA"));
            cliente = col(QStringLiteral("Cliente"));
            codInterno = col(QStringLiteral("CodInterno"));
            dni = col(QStringLiteral("Dni"));
            fecha = col(QStringLiteral("Fecha"));
            formaPago = col(QStringLiteral("FormaPago"));
            formaPago1 = col(QStringLiteral("FormaPago1"));
            formaPago2 = col(QStringLiteral("FormaPago2"));
            importe1 = col(QStringLiteral("Importe1"));
            importe2 = col(QStringLiteral("Importe2"));
            lineaDe = col(QStringLiteral("LineaDe"));
            articulo = col(QStringLiteral("CodigoArticulo"));
            cantidad = col(QStringLiteral("Cantidad"));
            ivaArticulo = col(QStringLiteral("IvaArticulo"));
            numerico = col(QStringLiteral("Numerico"));
            recargoImporte = col(QStringLiteral("RecargoImporte"));
            recargo = col(QStringLiteral("Recargo"));
            cuentaIva = col(QStringLiteral("CuentaIva"));
            operador = col(QStringLiteral("OperadorLinea"));
            noSustituye = col(QStringLiteral("NoSustituye"));
            vendible = col(QStringLiteral("FamiliaVendible"));
        }
        int documento, importe, descuento, base, iva, cliente, codInterno, dni, fecha, formaPago, formaPago1,
            formaPago2, importe1, importe2, lineaDe, articulo, cantidad,
            ivaArticulo, numerico, recargoImporte, recargo, cuentaIva, operador, noSustituye, vendible;
    };

    static std::optional<double> numero(const db::RowReader &r, int columna)
    {
        double n = 0;
        if (!r.numberIfSet(columna, n))
            return std::nullopt;
        return n;
    }
    // A text cell; a column of few values (codes) shares one string per run
    // of equal cells.
    static std::optional<QString> texto(const db::RowReader &r, int columna, db::RepeatedText *repetidos = nullptr)
    {
        QByteArrayView bytes;
        if (repetidos && r.utf8Cell(columna, bytes))
            return repetidos->text(bytes.data(), bytes.size());
        QString t;
        if (!r.textIfSet(columna, t))
            return std::nullopt;
        return t;
    }

    PeriodoCierre &m_p;
    std::optional<Columnas> m_c;
    db::RepeatedText m_articulo, m_operador;
};

PeriodoCierre lee(App &app, const QString &sql, const QVariantList &params)
{
    PeriodoCierre p;
    LectorPeriodo lector(p);
    db::forEachTypedRow(SesionPrincipal(app), sql, params,
                        [&](const QStringList &nombres, const db::RowReader &fila) { lector.fila(nombres, fila); });
    lector.termina();
    return p;
}

} // namespace

PeriodoCierre LeePeriodoCierre(App &app, const QString &caja)
{
    return lee(app,
               TPV_SQL(TPV_FILAS_PERIODO_CIERRE "WHERE VentasSinZeta.Z = 0 AND VentasSinZeta.Caja = ? "
                                                "ORDER BY VentasSinZeta.Documento, LineasVentasSinZeta.Linea"),
               {caja});
}

PeriodoCierre LeeDocumentoPeriodoCierre(App &app, const QString &documento)
{
    return lee(app,
               TPV_SQL(TPV_FILAS_PERIODO_CIERRE "WHERE VentasSinZeta.Documento = ? "
                                                "ORDER BY VentasSinZeta.Documento, LineasVentasSinZeta.Linea"),
               {documento});
}

PeriodoCierre PeriodoCierreDe(db::Recordset &lineas)
{
    PeriodoCierre p;
    LectorPeriodo lector(p);
    const QStringList nombres = lineas.columns();
    for (int i = 0; i < lineas.recordCount(); ++i)
        lector.fila(nombres, db::ValuesRowReader(lineas.row(i)));
    lector.termina();
    return p;
}

} // namespace tpv
