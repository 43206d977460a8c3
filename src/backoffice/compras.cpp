#include "backoffice/compras.h"

#include "core/app.h"
#include "core/articulos.h"
#include "core/base_principal.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <cmath>
#include <functional>

namespace tpv {

QList<Proveedor> TodosProveedores(App &app)
{
    db::Recordset rs = SesionPrincipal(app).query(TPV_SQL("SELECT CIF, Nombre FROM Proveedores ORDER BY Nombre, CIF"));
    QList<Proveedor> l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        l.append({rs.text(QStringLiteral("CIF")), rs.text(QStringLiteral("Nombre"))});
    return l;
}

QList<Almacen> ListaAlmacenes(App &app)
{
    db::Recordset rs = SesionPrincipal(app).query(TPV_SQL("SELECT Codigo, Nombre FROM Almacenes ORDER BY Nombre, Codigo"));
    QList<Almacen> l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        l.append({rs.text(QStringLiteral("Codigo")), rs.text(QStringLiteral("Nombre"))});
    return l;
}

QList<FactorConversion> CargaFactoresConversion(App &app)
{
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT codfactor, Descripcion, Unidades FROM FactoresConversion ORDER BY Descripcion, codfactor"));
    QList<FactorConversion> l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        l.append({rs.text(QStringLiteral("codfactor")), rs.text(QStringLiteral("Descripcion")),
                  rs.number(QStringLiteral("Unidades"))});
    return l;
}

QString DameDescripcionFactor(App &app, const QString &codfactor)
{
    const db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT Descripcion FROM FactoresConversion WHERE codfactor = ?"), {codfactor});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Descripcion"));
}

qint64 ADiezmilesimas(double precio) { return std::llround(precio * 10000.0); }
double DeDiezmilesimas(qint64 p) { return double(p) / 10000.0; }

void RecalculaLinea(LineaEntrada &l, bool sinIvaCanal)
{
    const double bruto = l.CantidadEntrada * DeDiezmilesimas(l.PrecioEntrada);
    l.Bruto = ACentimos(bruto - bruto * (l.DescuentoLinea / 100.0));
    l.IvaTotal = sinIvaCanal ? 0 : ACentimos(DeCentimos(l.Bruto) * l.IvaAplicado / 100.0);
}

TotalesEntrada RecalculaTotales(const QList<LineaEntrada> &lineas)
{
    TotalesEntrada t;
    for (const LineaEntrada &l : lineas) {
        if (!l.Aceptada || l.CodigoProducto.isEmpty())
            continue;
        SlotIva *slot = nullptr;
        for (SlotIva &s : t.TablaIvas)
            if (!s.usado || s.Porcentaje == l.IvaAplicado) {
                slot = &s;
                break;
            }
        if (!slot) {
            t.ErrorIvas = true;
            continue;
        }
        slot->usado = true;
        slot->Porcentaje = l.IvaAplicado;
        slot->Base += l.Bruto;
        slot->Cuota += l.IvaTotal;
    }
    for (const SlotIva &s : t.TablaIvas) {
        t.Base += s.Base;
        t.Iva += s.Cuota;
    }
    t.Total = t.Base + t.Iva;
    return t;
}

QString ClaveEntrada(const QString &cif, const QString &documento) { return cif + u'#' + documento; }
QString ClaveFactura(const QString &cif, const QString &documento) { return cif + u'*' + documento; }

namespace {

void insertaCabeceraEntrada(db::Connection &c, const EntradaMercancia &e, const TotalesEntrada &t, const QString &clave,
                            bool esFactura, QDate hoy)
{
    QVariantList p{clave, e.CifProveedor, e.NFactura, esFactura ? 1 : 0, e.CodigoAlmacen, hoy,
                   esFactura ? QStringLiteral("0") : e.NPedido, e.Referencia, e.Canal, e.DtoGlobal, e.DtoPP,
                   qlonglong(e.Portes), qlonglong(t.Base), qlonglong(t.Iva), qlonglong(t.Total)};
    for (const SlotIva &s : t.TablaIvas)
        p << qlonglong(s.Base);
    for (const SlotIva &s : t.TablaIvas)
        p << qlonglong(s.Cuota);
    for (const SlotIva &s : t.TablaIvas)
        p << qlonglong(s.Base + s.Cuota);
    // A receipt stored with its invoice counts as invoiced.
    p << (esFactura ? 0 : (e.EsFactura ? 1 : 0));
    c.execute(TPV_SQL("INSERT INTO EntradaMercancia (NumeroEntrada, CodProveedor, NFactura, Esfactura, Almacen, Fecha, "
                      "NPedido, Referencia, Canal, DtoGlobal, DtoPP, Portes, Base, Iva, Total, "
                      "Base1, Base2, Base3, Base4, Base5, Iva1, Iva2, Iva3, Iva4, Iva5, "
                      "Total1, Total2, Total3, Total4, Total5, Facturado, FacturaPagada, TipoIva) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                      "?, ?, ?, ?, ?, ?, 0, 'N')"),
              p);
}

void insertaLineaEntrada(db::Connection &c, const QString &clave, int linea, const LineaEntrada &l)
{
    c.execute(TPV_SQL("INSERT INTO LineasEntradaMercancia (NumeroEntrada, Linea, CodigoProducto, Descripcion, "
                      "CantidadEntrada, CantidadProporcional, CantidadEntradaTotal, PrecioEntrada, DescuentoLinea, "
                      "FactorConversion, IvaAplicado, Bruto, IvaTotal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {clave, linea, l.CodigoProducto, l.Descripcion, l.CantidadEntrada, l.CantidadProporcional,
               l.CantidadEntradaTotal(), qlonglong(l.PrecioEntrada), l.DescuentoLinea, l.FactorConversion,
               l.IvaAplicado, qlonglong(l.Bruto), qlonglong(l.IvaTotal)});
}

} // namespace

EntradaGrabada GrabaEntradaMercancia(App &app, const EntradaMercancia &dada)
{
    EntradaMercancia e = dada;
    e.NFactura = e.NFactura.trimmed();
    e.NPedido = e.NPedido.trimmed().isEmpty() ? QStringLiteral("0") : e.NPedido.trimmed();
    e.Referencia = e.Referencia.trimmed().isEmpty() ? QStringLiteral("0") : e.Referencia.trimmed();
    if (e.CifProveedor.isEmpty())
        throw EntradaRechazada(QStringLiteral("No se ha elegido proveedor"));
    if (e.NFactura.isEmpty())
        throw EntradaRechazada(QStringLiteral("Falta el número de documento del proveedor"));
    QList<LineaEntrada> guardadas;
    for (LineaEntrada l : e.Lineas)
        if (l.Aceptada && !l.CodigoProducto.isEmpty() && !l.Descripcion.isEmpty()) {
            if (l.CantidadProporcional == 0)
                l.CantidadProporcional = 1;
            // Amounts as the quantity, price and discount give them now.
            RecalculaLinea(l, e.Canal == QStringLiteral("1"));
            guardadas.append(l);
        }
    EntradaGrabada g;
    g.Totales = RecalculaTotales(guardadas);
    if (g.Totales.ErrorIvas)
        throw EntradaRechazada(QStringLiteral("No se puede grabar la entrada de mercancia.Existen mas de 5 IVAs"));

    db::Connection &c = SesionPrincipal(app);
    const QDate hoy = app.clock().now().date();
    db::Transaction tr(c);
    const db::Recordset ya = c.query(TPV_SQL("SELECT NumeroEntrada FROM EntradaMercancia WHERE CodProveedor = ? AND NFactura = ?"),
                                     {e.CifProveedor, e.NFactura});
    if (!ya.isEmpty())
        throw EntradaRechazada(QStringLiteral("Ya existe el documento ") + e.NFactura + QStringLiteral(" de este proveedor"));
    g.ClaveEntrada = ClaveEntrada(e.CifProveedor, e.NFactura);
    insertaCabeceraEntrada(c, e, g.Totales, g.ClaveEntrada, false, hoy);
    c.execute(TPV_SQL("DELETE FROM UltimaCompraProveedor WHERE CIF = ?"), {e.CifProveedor});
    int linea = 1;
    for (const LineaEntrada &l : guardadas) {
        insertaLineaEntrada(c, g.ClaveEntrada, linea, l);
        c.execute(TPV_SQL("INSERT INTO UltimaCompraProveedor (CIF, Linea, CodigoProducto, CantidadEntrada, "
                          "CantidadProporcional, CantidadEntradaTotal, PrecioEntrada, DescuentoLinea, FactorConvesion, "
                          "IvaAplicado, Bruto, IvaTotal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {e.CifProveedor, linea, l.CodigoProducto, l.CantidadEntrada, l.CantidadProporcional,
                   l.CantidadEntradaTotal(), qlonglong(l.PrecioEntrada), l.DescuentoLinea, l.FactorConversion,
                   l.IvaAplicado, qlonglong(l.Bruto), qlonglong(l.IvaTotal)});
        ActualizaStockCoste(app, e.CodigoAlmacen, l.CantidadEntradaTotal(), l.CodigoProducto);
        ++linea;
    }
    if (e.EsFactura) {
        g.ClaveFactura = ClaveFactura(e.CifProveedor, e.NFactura);
        insertaCabeceraEntrada(c, e, g.Totales, g.ClaveFactura, true, hoy);
        LineaEntrada resumen;
        resumen.CodigoProducto = e.NFactura + u' ' + hoy.toString(QStringLiteral("dd/MM/yyyy"));
        resumen.CantidadEntrada = 1;
        resumen.CantidadProporcional = 0;
        resumen.PrecioEntrada = g.Totales.Total * 100;
        resumen.Bruto = g.Totales.Base;
        resumen.IvaTotal = g.Totales.Iva;
        insertaLineaEntrada(c, g.ClaveFactura, 1, resumen);
    }
    tr.commit();
    g.LineasGrabadas = int(guardadas.size());
    return g;
}

void ActualizaStockCoste(App &app, const QString &almacen, double unidades, const QString &articulo)
{
    db::Connection &c = SesionPrincipal(app);
    // The article's row lock orders two tills receiving it at once: the
    // second waits here until the first commits, then sees its lines.
    c.execute(TPV_SQL("UPDATE MaestroArticulos SET Stock = Stock WHERE Codigo = ?"), {articulo});
    if (c.execute(TPV_SQL("UPDATE AlmacenProductos SET Stock = Stock + ? WHERE CodigoAlmacen = ? AND CodigoProducto = ?"),
                  {unidades, almacen, articulo})
        == 0)
        c.execute(TPV_SQL("INSERT INTO AlmacenProductos (CodigoAlmacen, CodigoProducto, Stock) VALUES (?, ?, ?)"),
                  {almacen, articulo, unidades});
    c.execute(TPV_SQL("UPDATE MaestroArticulos SET "
                      "Stock = (SELECT COALESCE(SUM(Stock), 0) FROM AlmacenProductos WHERE CodigoProducto = ?), "
                      "Costo = COALESCE((SELECT CASE WHEN SUM(CantidadEntradaTotal) <> 0 THEN "
                      "(SUM(Bruto) + SUM(IvaTotal)) / 100.0 / SUM(CantidadEntradaTotal) END "
                      "FROM LineasEntradaMercancia WHERE CodigoProducto = ?), Costo) "
                      "WHERE Codigo = ?"),
              {articulo, articulo, articulo});
}

namespace {

QString descripcionArticuloEntrada(db::Connection &c, const QString &codigo)
{
    const db::Recordset rs = c.query(TPV_SQL("SELECT Descripcion FROM MaestroArticulos WHERE Codigo = ?"), {codigo});
    return rs.isEmpty() ? QStringLiteral("Articulo Borrado") : rs.text(QStringLiteral("Descripcion"));
}

LineaEntrada lineaEntradaDe(App &app, db::Connection &c, const db::Recordset &rs, const QString &columnaFactor)
{
    LineaEntrada l;
    l.CodigoProducto = rs.text(QStringLiteral("CodigoProducto"));
    l.Descripcion = descripcionArticuloEntrada(c, l.CodigoProducto);
    l.FactorConversion = rs.text(columnaFactor);
    l.DescripcionFactor = DameDescripcionFactor(app, l.FactorConversion);
    l.CantidadEntrada = rs.number(QStringLiteral("CantidadEntrada"));
    l.CantidadProporcional = rs.number(QStringLiteral("CantidadProporcional"));
    l.PrecioEntrada = rs.integer(QStringLiteral("PrecioEntrada"));
    l.DescuentoLinea = rs.number(QStringLiteral("DescuentoLinea"));
    l.IvaAplicado = rs.number(QStringLiteral("IvaAplicado"));
    l.Bruto = rs.integer(QStringLiteral("Bruto"));
    l.IvaTotal = rs.integer(QStringLiteral("IvaTotal"));
    l.Aceptada = true;
    return l;
}

} // namespace

EntradaCargada CargaEntrada(App &app, const QString &documento, const QString &cif)
{
    db::Connection &c = SesionPrincipal(app);
    EntradaCargada e;
    db::Recordset rs = c.query(
        TPV_SQL("SELECT l.CodigoProducto, l.CantidadEntrada, l.CantidadProporcional, l.PrecioEntrada, l.DescuentoLinea, "
                "l.FactorConversion, l.IvaAplicado, l.Bruto, l.IvaTotal FROM EntradaMercancia e, LineasEntradaMercancia l "
                "WHERE e.NumeroEntrada = l.NumeroEntrada AND e.CodProveedor = ? AND e.NFactura = ? "
                "ORDER BY e.Esfactura, l.Linea"),
        {cif, documento.trimmed()});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        e.Lineas.append(lineaEntradaDe(app, c, rs, QStringLiteral("FactorConversion")));
    if (!e.Lineas.isEmpty()) {
        e.Existente = true;
        return e;
    }
    // A document stored without lines is still stored.
    if (!c.query(TPV_SQL("SELECT NumeroEntrada FROM EntradaMercancia WHERE CodProveedor = ? AND NFactura = ?"),
                 {cif, documento.trimmed()})
             .isEmpty()) {
        e.Existente = true;
        return e;
    }
    rs = c.query(TPV_SQL("SELECT CodigoProducto, CantidadEntrada, CantidadProporcional, PrecioEntrada, DescuentoLinea, "
                         "FactorConvesion, IvaAplicado, Bruto, IvaTotal FROM UltimaCompraProveedor WHERE CIF = ? ORDER BY Linea"),
                 {cif});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        e.Lineas.append(lineaEntradaDe(app, c, rs, QStringLiteral("FactorConvesion")));
    return e;
}

CostesEscandallos ActualizaCostesMedios(App &app)
{
    db::Connection &c = SesionPrincipal(app);
    struct Componente {
        QString codigo;
        double cantidad;
    };
    QHash<QString, QList<Componente>> recetas;
    QStringList orden;
    db::Recordset rs = c.query(TPV_SQL("SELECT Codigo FROM Escandallos ORDER BY Codigo"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        recetas.insert(rs.text(QStringLiteral("Codigo")), {});
        orden.append(rs.text(QStringLiteral("Codigo")));
    }
    rs = c.query(TPV_SQL("SELECT l.CodigoEscandallo, l.Codigo, l.Cantidad FROM LineasEscandallos l, MaestroArticulos m "
                         "WHERE m.Codigo = l.Codigo ORDER BY l.CodigoEscandallo, l.Id"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString r = rs.text(QStringLiteral("CodigoEscandallo"));
        if (recetas.contains(r))
            recetas[r].append({rs.text(QStringLiteral("Codigo")), rs.number(QStringLiteral("Cantidad"))});
    }
    QHash<QString, double> coste;
    rs = c.query(TPV_SQL("SELECT Codigo, Costo FROM MaestroArticulos WHERE Codigo IN (SELECT Codigo FROM LineasEscandallos)"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        coste.insert(rs.text(QStringLiteral("Codigo")), rs.isNull(QStringLiteral("Costo")) ? 0 : rs.number(QStringLiteral("Costo")));

    // Depth-first over the recipes: a component recipe is costed before the
    // recipe that uses it; one met again while it is being costed is a cycle.
    CostesEscandallos res;
    QSet<QString> hechas, enCurso, ciclo;
    std::function<bool(const QString &)> calcula = [&](const QString &r) -> bool {
        if (hechas.contains(r))
            return !ciclo.contains(r);
        if (enCurso.contains(r)) {
            ciclo.insert(r);
            return false;
        }
        enCurso.insert(r);
        double total = 0;
        bool bien = true;
        for (const Componente &k : recetas.value(r)) {
            if (recetas.contains(k.codigo) && !calcula(k.codigo))
                bien = false;
            total += k.cantidad * coste.value(k.codigo);
        }
        enCurso.remove(r);
        hechas.insert(r);
        if (!bien) {
            ciclo.insert(r);
            return false;
        }
        coste.insert(r, total);
        return true;
    };
    db::Transaction tr(c);
    for (const QString &r : orden) {
        if (!calcula(r))
            continue;
        c.execute(TPV_SQL("UPDATE MaestroArticulos SET Costo = ? WHERE Codigo = ?"), {coste.value(r), r});
        ++res.Actualizados;
    }
    tr.commit();
    for (const QString &r : orden)
        if (ciclo.contains(r))
            res.EnCiclo.append(r);
    return res;
}

QString DameSiguientePedido(App &app)
{
    db::Recordset rs = SesionPrincipal(app).query(TPV_SQL("SELECT npedido FROM pedidos"));
    qlonglong mayor = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString t = rs.text(QStringLiteral("npedido")).trimmed();
        int i = 0;
        while (i < t.size() && t[i].isDigit())
            ++i;
        mayor = qMax(mayor, t.left(i).toLongLong());
    }
    return QString::number(mayor + 1);
}

QList<LineaInventario> InventarioAlmacen(App &app, const OpcionesInventario &o)
{
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT a.CodigoAlmacen, a.CodigoProducto, m.Descripcion, a.Stock, m.Costo "
                "FROM AlmacenProductos a, MaestroArticulos m WHERE m.Codigo = a.CodigoProducto "
                "AND (? = '' OR a.CodigoAlmacen = ?) AND (? = '' OR a.CodigoProducto = ?) "
                "AND (? = '' OR m.CodigoFamilia = ?) ORDER BY a.CodigoProducto, a.CodigoAlmacen"),
        {o.Almacen, o.Almacen, o.Articulo, o.Articulo, o.Familia, o.Familia});
    QList<LineaInventario> l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString almacen = o.SeparadoPorAlmacenes ? rs.text(QStringLiteral("CodigoAlmacen")) : o.Almacen;
        const QString codigo = rs.text(QStringLiteral("CodigoProducto"));
        if (l.isEmpty() || l.last().Codigo != codigo || l.last().Almacen != almacen)
            l.append({almacen, codigo, rs.text(QStringLiteral("Descripcion")), 0, 0});
        l.last().Stock += rs.number(QStringLiteral("Stock"));
        l.last().Valor = l.last().Stock * rs.number(QStringLiteral("Costo"));
    }
    if (o.VentasSinCierre && !o.SeparadoPorAlmacenes)
        for (LineaInventario &i : l) {
            const double costo = i.Stock != 0 ? i.Valor / i.Stock : 0;
            i.Stock -= DameCantidadVendidaSinZeta(app, i.Codigo);
            i.Valor = i.Stock * costo;
        }
    if (o.SoloPositivo)
        l.removeIf([](const LineaInventario &i) { return i.Stock <= 0; });
    return l;
}

} // namespace tpv
