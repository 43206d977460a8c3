#include "closing/stock_cierre.h"
#include "closing/filas_periodo_cierre.h"
#include "closing/periodo_cierre.h"

#include "core/base_principal.h"
#include "core/app.h"
#include "core/articulos.h"
#include "core/consultas_articulos.h"
#include "core/data_environment.h"
#include "core/formato.h"
#include "core/stock_articulos.h"
#include "core/venta_contada.h"
#include "platform/db_error.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "state/ajustes_caja.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QStringList>

#include <vector>

namespace tpv {

namespace {

// Codes compare without case on both engines.
QString clave(const QString &codigo)
{
    return codigo.toLower();
}

struct Componente {
    QString Codigo;
    double Cantidad = 0;
};

// An article reached by a sold line, with the factors of the recipes on the
// way, outermost first (applied one by one, as the quantity goes down).
struct Hoja {
    QString Codigo;
    QList<double> Factores;
};

struct ArticuloAlmacen {
    QString Almacen;
    bool Nulo = true;
};

// A stock row a sold article lowers, with the recipes' factors on the way.
struct Destino {
    qsizetype Movimiento = 0;
    QList<double> Factores;
};

// The new stock of one article in one warehouse.
struct Movimiento {
    QString Almacen;
    QString Producto;
    bool Existe = false;
    double Stock = 0;
    double Antes = 0;  // the stock read
};

// The day's lines, the recipes, the articles and their stock are read once;
// the recipes are expanded in memory and each article and warehouse is
// written once, its stock lowered line by line in the lines' order.
class DescuentoStock
{
public:
    // `vendidos`: the distinct codes of the period's lines.
    DescuentoStock(App &app, const QStringList &vendidos)
        : m_c(SesionPrincipal(app))
        , m_defecto(app.state<AjustesCaja>().AlmacenDefecto)
    {
        db::Recordset r = m_c.query(TPV_SQL("SELECT LineasEscandallos.CodigoEscandallo, LineasEscandallos.Codigo, "
                                            "LineasEscandallos.Cantidad FROM LineasEscandallos, Escandallos "
                                            "WHERE LineasEscandallos.CodigoEscandallo = Escandallos.Codigo "
                                            "ORDER BY LineasEscandallos.Id"));
        for (r.moveFirst(); !r.eof(); r.moveNext())
            m_recetas[clave(r.text(QStringLiteral("CodigoEscandallo")))].append(
                {r.text(QStringLiteral("Codigo")), r.number(QStringLiteral("Cantidad"))});

        // Only articles sold in the period or used in a recipe can move: the
        // sold ones by the codes of the lines already read.
        const auto articulo = [this](db::Recordset a) {
            for (a.moveFirst(); !a.eof(); a.moveNext())
                m_articulos.insert(clave(a.text(QStringLiteral("Codigo"))),
                                   {a.text(QStringLiteral("Almacen")), a.isNull(QStringLiteral("Almacen"))});
        };
        const auto existencias = [this](db::Recordset s) {
            for (s.moveFirst(); !s.eof(); s.moveNext()) {
                const QString k = clave(s.text(QStringLiteral("CodigoAlmacen"))) + u'\n'
                                  + clave(s.text(QStringLiteral("CodigoProducto")));
                if (!m_stock.contains(k))  // of twin rows, the first one read
                    m_stock.insert(k, s.number(QStringLiteral("Stock")));
            }
        };
        articulo(m_c.query(TPV_SQL("SELECT Codigo, Almacen FROM MaestroArticulos "
                                   "WHERE Codigo IN (SELECT Codigo FROM LineasEscandallos)")));
        existencias(m_c.query(TPV_SQL("SELECT CodigoAlmacen, CodigoProducto, Stock FROM AlmacenProductos "
                                      "WHERE CodigoProducto IN (SELECT Codigo FROM LineasEscandallos)")));
        if (vendidos.isEmpty())
            return;
        if (m_c.engine() == db::Engine::PostgreSQL) {
            const QString lista = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(vendidos)).toJson(QJsonDocument::Compact));
            articulo(m_c.query(TPV_SQL_SERVIDOR("SELECT Codigo, Almacen FROM MaestroArticulos WHERE Codigo IN "
                                                "(SELECT CAST(value AS citext) FROM json_array_elements_text(CAST(? AS json)))"),
                               {lista}));
            existencias(m_c.query(TPV_SQL_SERVIDOR("SELECT CodigoAlmacen, CodigoProducto, Stock FROM AlmacenProductos "
                                                   "WHERE CodigoProducto IN (SELECT CAST(value AS citext) "
                                                   "FROM json_array_elements_text(CAST(? AS json)))"),
                                  {lista}));
            return;
        }
        // The desktop engine takes at most 999 values per statement.
        for (qsizetype desde = 0; desde < vendidos.size(); desde += 999) {
            const QStringList parte = vendidos.mid(desde, 999);
            const QString marcas = QStringList(parte.size(), QStringLiteral("?")).join(QStringLiteral(", "));
            QVariantList codigos;
            codigos.reserve(parte.size());
            for (const QString &c : parte)
                codigos << c;
            articulo(m_c.query(
                TPV_SQL_ESCRITORIO_PLANTILLA("SELECT Codigo, Almacen FROM MaestroArticulos WHERE Codigo IN (%1)", "?")
                    .arg(marcas),
                codigos));
            existencias(m_c.query(TPV_SQL_ESCRITORIO_PLANTILLA("SELECT CodigoAlmacen, CodigoProducto, Stock "
                                                               "FROM AlmacenProductos WHERE CodigoProducto IN (%1)",
                                                               "?")
                                      .arg(marcas),
                                  codigos));
        }
    }

    void descuentaLinea(const QString &articulo, double cantidad)
    {
        auto it = m_destinos.constFind(articulo);
        if (it == m_destinos.cend())
            it = m_destinos.insert(articulo, destinos(articulo));
        for (const Destino &d : *it) {
            double q = cantidad;
            for (double f : d.Factores)
                q = q * f;
            m_movimientos[size_t(d.Movimiento)].Stock = m_movimientos[size_t(d.Movimiento)].Stock - q;
        }
    }

    // The lots of the articles kept by lots give what each warehouse row
    // lost.
    void consumeLotes(App &app)
    {
        if (!Catalogo(app).HayArticulosConLotes)
            return;
        for (const Movimiento &m : m_movimientos) {
            const double vendido = RedondeaDosDecimales(m.Antes - m.Stock);
            if (vendido > 0 && ArticuloTieneLotes(app, m.Producto))
                ConsumeLotesCierre(app, m.Producto, vendido);
        }
    }

    void graba()
    {
        if (m_c.engine() == db::Engine::PostgreSQL) {
            grabaServidor();
            return;
        }
        // On the desktop file each statement runs in process, prepared once.
        // Each row is lowered by what the period took of it, never set to
        // a figure read earlier: a goods receipt or another till's closing
        // that changed it meanwhile keeps its own change. A row that is
        // still missing is created only when no one created it meanwhile.
        for (const Movimiento &m : m_movimientos) {
            const double cambio = m.Stock - m.Antes;
            if (m_c.execute(TPV_SQL("UPDATE AlmacenProductos SET Stock = COALESCE(Stock, 0) + ? "
                                    "WHERE CodigoAlmacen = ? AND CodigoProducto = ?"),
                            {cambio, m.Almacen, m.Producto})
                == 0)
                m_c.execute(TPV_SQL("INSERT INTO AlmacenProductos (CodigoAlmacen, CodigoProducto, Stock) VALUES (?, ?, ?)"),
                            {m.Almacen, m.Producto, cambio});
        }
    }

private:
    // The stocks a line of the article lowers, each with the factors of the
    // recipes on the way, their rows taken in the order the lines reach them.
    QList<Destino> destinos(const QString &articulo)
    {
        QList<Destino> lista;
        // The sold article's own warehouse wins over its components'.
        QString almacen;
        auto art = m_articulos.constFind(clave(articulo));
        if (art != m_articulos.cend() && !EsAlmacenNinguno(art->Almacen))
            almacen = art->Almacen;
        for (const Hoja &h : hojas(articulo)) {
            auto hoja = m_articulos.constFind(clave(h.Codigo));
            if (hoja == m_articulos.cend())
                continue;
            QString usado = almacen;
            if (usado.isEmpty()) {
                usado = hoja->Almacen;
                if (hoja->Nulo || EsAlmacenNinguno(usado))
                    usado = m_defecto;
            }
            const QString k = clave(usado) + u'\n' + clave(h.Codigo);
            auto it = m_indice.constFind(k);
            qsizetype i;
            if (it == m_indice.cend()) {
                Movimiento m{usado, h.Codigo, m_stock.contains(k), m_stock.value(k, 0.0), m_stock.value(k, 0.0)};
                i = qsizetype(m_movimientos.size());
                m_movimientos.push_back(m);
                m_indice.insert(k, i);
            } else {
                i = *it;
            }
            lista.append({i, h.Factores});
        }
        return lista;
    }


    // On the server every row changed goes in one statement and every row
    // created in another, the new stocks handed over as one JSON array.
    void grabaServidor()
    {
        QJsonArray cambiadas;
        for (const Movimiento &m : m_movimientos)
            cambiadas.append(QJsonObject{{QStringLiteral("a"), m.Almacen}, {QStringLiteral("p"), m.Producto},
                                         {QStringLiteral("s"), m.Stock - m.Antes}});
        const auto texto = [](const QJsonArray &filas) {
            return QString::fromUtf8(QJsonDocument(filas).toJson(QJsonDocument::Compact));
        };
        if (cambiadas.isEmpty())
            return;
        // Lowered by what the period took, never set to a figure read
        // earlier (a goods receipt or another closing meanwhile keeps its
        // change). Rows still missing are created under a lock every
        // closing takes, so two closings never create the same row twice.
        m_c.query(TPV_SQL_SERVIDOR("SELECT pg_advisory_xact_lock(hashtext('AlmacenProductos|alta'))"));
        // A goods receipt holds the article's row before its warehouse row
        // (and the totals below write the article rows): the same order
        // here, so a receipt meanwhile waits instead of deadlocking.
        m_c.query(TPV_SQL_SERVIDOR("SELECT Codigo FROM MaestroArticulos WHERE Codigo IN (SELECT m.p FROM "
                                   "json_to_recordset(CAST(? AS json)) AS m(a citext, p citext, s double precision)) "
                                   "ORDER BY Codigo FOR UPDATE"),
                  {texto(cambiadas)});
        m_c.execute(TPV_SQL_SERVIDOR("UPDATE AlmacenProductos SET Stock = COALESCE(AlmacenProductos.Stock, 0) + m.s "
                                     "FROM json_to_recordset(CAST(? AS json)) AS m(a citext, p citext, s double precision) "
                                     "WHERE AlmacenProductos.CodigoAlmacen = m.a AND AlmacenProductos.CodigoProducto = m.p"),
                    {texto(cambiadas)});
        m_c.execute(TPV_SQL_SERVIDOR("INSERT INTO AlmacenProductos (CodigoAlmacen, CodigoProducto, Stock) "
                                     "SELECT m.a, m.p, m.s FROM json_to_recordset(CAST(? AS json)) "
                                     "AS m(a text, p text, s double precision) WHERE NOT EXISTS (SELECT 1 FROM "
                                     "AlmacenProductos x WHERE x.CodigoAlmacen = CAST(m.a AS citext) "
                                     "AND x.CodigoProducto = CAST(m.p AS citext))"),
                    {texto(cambiadas)});
    }

    // The articles a sold article lowers, found once per article.
    const QList<Hoja> &hojas(const QString &articulo)
    {
        const QString k = clave(articulo);
        auto it = m_hojas.constFind(k);
        if (it != m_hojas.cend())
            return *it;
        QList<Hoja> lista;
        QStringList camino;
        QList<double> factores;
        expande(articulo, camino, factores, lista);
        return *m_hojas.insert(k, lista);
    }

    void expande(const QString &articulo, QStringList &camino, QList<double> &factores, QList<Hoja> &lista)
    {
        for (qsizetype i = 0; i < camino.size(); ++i) {
            if (clave(camino.at(i)) == clave(articulo)) {
                const QStringList ciclo = camino.mid(i) << articulo;
                throw db::DbError(db::ErrorKind::Other, QStringLiteral("REVISE LOS ESCANDALLOS: el escandallo ") + articulo
                                                            + QStringLiteral(" se contiene a sí mismo (")
                                                            + ciclo.join(QStringLiteral(" > ")) + u')');
            }
        }
        auto r = m_recetas.constFind(clave(articulo));
        if (r == m_recetas.cend() || r->isEmpty()) {
            lista.append({articulo, factores});
            return;
        }
        camino << articulo;
        for (const Componente &k : *r) {
            factores.append(k.Cantidad);
            expande(k.Codigo, camino, factores, lista);
            factores.removeLast();
        }
        camino.removeLast();
    }

    db::Connection &m_c;
    QString m_defecto;
    QHash<QString, QList<Componente>> m_recetas;
    QHash<QString, ArticuloAlmacen> m_articulos;
    QHash<QString, double> m_stock;  // by warehouse and article
    QHash<QString, QList<Hoja>> m_hojas;
    QHash<QString, qsizetype> m_indice;
    QHash<QString, QList<Destino>> m_destinos;  // by the code as the lines write it
    std::vector<Movimiento> m_movimientos;
};

} // namespace

void DescuentaStockCierre(App &app, const QString &caja) { DescuentaStockCierre(app, LeePeriodoCierre(app, caja)); }

db::Recordset LeeLineasPeriodoCierre(App &app, const QString &caja)
{
    return SesionPrincipal(app).query(
        TPV_SQL(TPV_FILAS_PERIODO_CIERRE "WHERE VentasSinZeta.Z = 0 AND VentasSinZeta.Caja = ? "
                                         "ORDER BY VentasSinZeta.Documento, LineasVentasSinZeta.Linea"),
        {caja});
}

void DescuentaStockCierre(App &app, db::Recordset &lineas) { DescuentaStockCierre(app, PeriodoCierreDe(lineas)); }

void DescuentaStockCierre(App &app, const PeriodoCierre &periodo)
{
    QStringList vendidos;
    QSet<QString> vistos;
    for (const LineaPeriodoCierre &l : periodo.Lineas)
        if (l.CodigoArticulo && !vistos.contains(*l.CodigoArticulo)) {
            vistos.insert(*l.CodigoArticulo);
            vendidos << *l.CodigoArticulo;
        }
    DescuentoStock d(app, vendidos);
    for (const LineaPeriodoCierre &l : periodo.Lineas)
        d.descuentaLinea(l.CodigoArticulo.value_or(QString()), l.Cantidad);
    d.graba();
    d.consumeLotes(app);
}

void RecalculaStockArticulos(App &app)
{
    SesionPrincipal(app).execute(
        TPV_SQL("UPDATE MaestroArticulos SET Stock = (SELECT COALESCE(SUM(AlmacenProductos.Stock), 0) FROM AlmacenProductos "
                "WHERE AlmacenProductos.CodigoProducto = MaestroArticulos.Codigo) "
                "WHERE Codigo IN (SELECT CodigoProducto FROM AlmacenProductos)"));
}

} // namespace tpv
