#include "closing/stock_cierre.h"

#include "core/base_principal.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "platform/db_error.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "state/ajustes_caja.h"

#include <QHash>
#include <QStringList>

namespace tpv {

namespace {

struct Componente {
    QString Codigo;
    double Cantidad = 0;
};

class DescuentoStock
{
public:
    explicit DescuentoStock(App &app)
        : m_app(app)
        , m_c(SesionPrincipal(app))
    {
    }

    // An empty warehouse of an article: none, or "NINGUNO".
    QString almacenArticulo(const QString &articulo)
    {
        db::Recordset rs = m_c.query(TPV_SQL("SELECT Almacen FROM MaestroArticulos WHERE Codigo = ?"), {articulo});
        const QString a = rs.isEmpty() ? QString() : rs.text(QStringLiteral("Almacen"));
        return a.compare(QLatin1String("NINGUNO"), Qt::CaseInsensitive) == 0 ? QString() : a;
    }

    void descuentaEscandallo(const QString &articulo, double cantidad, const QString &almacen)
    {
        if (m_camino.contains(articulo)) {
            const QStringList ciclo = m_camino.mid(m_camino.indexOf(articulo)) << articulo;
            throw db::DbError(db::ErrorKind::Other, QStringLiteral("REVISE LOS ESCANDALLOS: el escandallo ") + articulo
                                                        + QStringLiteral(" se contiene a sí mismo (")
                                                        + ciclo.join(QStringLiteral(" > ")) + u')');
        }
        const QList<Componente> &componentes = this->componentes(articulo);
        if (componentes.isEmpty()) {
            descuentaArticulo(articulo, cantidad, almacen);
            return;
        }
        m_camino << articulo;
        for (const Componente &k : componentes)
            descuentaEscandallo(k.Codigo, cantidad * k.Cantidad, almacen);
        m_camino.removeLast();
    }

private:
    const QList<Componente> &componentes(const QString &codigo)
    {
        auto it = m_recetas.find(codigo);
        if (it != m_recetas.end())
            return *it;
        QList<Componente> lista;
        db::Recordset rs = m_c.query(
            TPV_SQL("SELECT LineasEscandallos.Codigo, LineasEscandallos.Cantidad FROM LineasEscandallos, Escandallos "
                    "WHERE LineasEscandallos.CodigoEscandallo = Escandallos.Codigo AND Escandallos.Codigo = ? "
                    "ORDER BY LineasEscandallos.Id"),
            {codigo});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            lista.append({rs.text(QStringLiteral("Codigo")), rs.number(QStringLiteral("Cantidad"))});
        return *m_recetas.insert(codigo, lista);
    }

    void descuentaArticulo(const QString &articulo, double cantidad, const QString &almacen)
    {
        db::Recordset art = m_c.query(TPV_SQL("SELECT Almacen FROM MaestroArticulos WHERE Codigo = ?"), {articulo});
        if (art.isEmpty())
            return;
        QString usado = almacen;
        if (usado.isEmpty()) {
            usado = art.text(QStringLiteral("Almacen"));
            if (art.isNull(QStringLiteral("Almacen")) || usado.compare(QLatin1String("NINGUNO"), Qt::CaseInsensitive) == 0)
                usado = m_app.state<AjustesCaja>().AlmacenDefecto;
        }
        db::Recordset st = m_c.query(
            TPV_SQL("SELECT Stock FROM AlmacenProductos WHERE CodigoProducto = ? AND CodigoAlmacen = ?"), {articulo, usado});
        double stock = 0;
        if (st.isEmpty())
            m_c.execute(TPV_SQL("INSERT INTO AlmacenProductos (CodigoAlmacen, CodigoProducto, Stock) VALUES (?, ?, ?)"),
                        {usado, articulo, 0.0});
        else
            stock = st.number(QStringLiteral("Stock"));
        m_c.execute(TPV_SQL("UPDATE AlmacenProductos SET Stock = ? WHERE CodigoAlmacen = ? AND CodigoProducto = ?"),
                    {stock - cantidad, usado, articulo});
    }

    App &m_app;
    db::Connection &m_c;
    QHash<QString, QList<Componente>> m_recetas;
    QStringList m_camino;  // the recipes being expanded, outermost first
};

} // namespace

void DescuentaStockCierre(App &app, const QString &caja)
{
    DescuentoStock d(app);
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT LineasVentasSinZeta.CodigoArticulo, LineasVentasSinZeta.Cantidad FROM LineasVentasSinZeta, "
                "VentasSinZeta WHERE LineasVentasSinZeta.Documento = VentasSinZeta.Documento AND VentasSinZeta.Z = 0 "
                "AND VentasSinZeta.Caja = ? ORDER BY LineasVentasSinZeta.Documento, LineasVentasSinZeta.Linea"),
        {caja});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString articulo = rs.text(QStringLiteral("CodigoArticulo"));
        d.descuentaEscandallo(articulo, rs.number(QStringLiteral("Cantidad")), d.almacenArticulo(articulo));
    }
}

void RecalculaStockArticulos(App &app)
{
    db::Connection &c = SesionPrincipal(app);
    db::Recordset rs = c.query(TPV_SQL(
        "SELECT CodigoProducto, SUM(Stock) AS Suma FROM AlmacenProductos GROUP BY CodigoProducto ORDER BY CodigoProducto"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        c.execute(TPV_SQL("UPDATE MaestroArticulos SET Stock = ? WHERE Codigo = ?"),
                  {rs.number(QStringLiteral("Suma")), rs.text(QStringLiteral("CodigoProducto"))});
}

} // namespace tpv
