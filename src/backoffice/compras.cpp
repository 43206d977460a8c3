/*
 * Handles purchasing: goods receipts and supplier orders, recipe costs and stock valuation. A
 * receipt is loaded into editable lines, recalculated as they change, then turned into a
 * Documento, which is saved. The totals of the lines being edited and those returned by the save
 * both come from that Documento, so the same code groups them by VAT rate. Purchase prices are
 * held in ten-thousandths and amounts in cents, so they must not be mixed. Recipe costing and the
 * inventory are separate paths over the article master, and the costing also writes to it.
 */
#include "backoffice/compras.h"

#include "core/app.h"
#include "core/articulos.h"
#include "core/base_principal.h"
#include "core/descripciones_codigos.h"
#include "core/documento.h"
#include "core/documento_entrada.h"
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
    // An unknown code gives an empty description, not an error.
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Descripcion"));
}

// llround goes to the nearest, halves away from zero, where a cast would cut: 1.23456 becomes
// 12346 and reads back as 1.2346.
qint64 ADiezmilesimas(double precio) { return std::llround(precio * 10000.0); }
double DeDiezmilesimas(qint64 p) { return double(p) / 10000.0; }

void RecalculaLinea(LineaEntrada &l, bool sinIvaCanal)
{
    // CantidadProporcional takes no part in the amount. For 4 units at 12500 with 10 % off, 5.00
    // less 0.50 gives a Bruto of 450 cents.
    const double bruto = l.CantidadEntrada * DeDiezmilesimas(l.PrecioEntrada);
    l.Bruto = ACentimos(bruto - bruto * (l.DescuentoLinea / 100.0));
    // VAT is worked out on the Bruto already rounded to cents, so the two agree: 450 cents at 10 %
    // give 45.
    l.IvaTotal = sinIvaCanal ? 0 : ACentimos(DeCentimos(l.Bruto) * l.IvaAplicado / 100.0);
}

namespace {

// The lines a receipt stores: accepted, with an article and a description.
bool seGuarda(const LineaEntrada &l)
{
    return l.Aceptada && !l.CodigoProducto.isEmpty() && !l.Descripcion.isEmpty();
}

LineaDocumento lineaDocumentoDe(LineaEntrada l, bool sinIvaCanal)
{
    if (l.CantidadProporcional == 0)
        l.CantidadProporcional = 1;
    // The amount is worked out again from quantity, price and discount, so a stale Bruto in the
    // line is not stored. l is a copy, and the caller's line stays unchanged.
    RecalculaLinea(l, sinIvaCanal);
    LineaDocumento d;
    d.codigo = l.CodigoProducto;
    d.descripcion = l.Descripcion;
    d.cantidad = l.CantidadEntrada;
    d.unidadesFactor = l.CantidadProporcional;
    d.precioCompra = l.PrecioEntrada;
    d.descuento = l.DescuentoLinea;
    d.factor = l.FactorConversion.trimmed().isEmpty() ? QStringLiteral("0") : l.FactorConversion;
    d.tipoIva = l.IvaAplicado;
    d.importe = l.Bruto;
    return d;
}

TotalesEntrada totalesEntradaDe(const TotalesDocumento &t)
{
    TotalesEntrada r;
    // With more VAT rates than slots, the loop below leaves the rest out of Base, Iva and Total as
    // well, so the sums are partial whenever ErrorIvas is set.
    r.ErrorIvas = t.grupos.size() > kMaximoIvasEntrada;
    for (int k = 0; k < kMaximoIvasEntrada && k < t.grupos.size(); ++k) {
        const GrupoTotales &g = t.grupos[k];
        r.TablaIvas[k] = SlotIva{true, g.tipoIva, g.base, g.cuota};
        r.Base += g.base;
        r.Iva += g.cuota;
    }
    r.Total = r.Base + r.Iva;
    return r;
}

} // namespace

TotalesEntrada RecalculaTotales(const QList<LineaEntrada> &lineas, bool sinIvaCanal)
{
    Documento d;
    d.clase = ClaseDocumento::EntradaMercancia;
    d.ivaIncluido = false;
    d.entrada.canal = sinIvaCanal ? QStringLiteral("1") : QStringLiteral("0");
    for (const LineaEntrada &l : lineas)
        if (l.Aceptada && !l.CodigoProducto.isEmpty()) {
            // The amounts as the grid holds them.
            LineaDocumento ld;
            // Bruto is used as it stands, so RecalculaLinea must have run on each changed line
            // before this.
            ld.importe = l.Bruto;
            ld.tipoIva = l.IvaAplicado;
            d.lineas << ld;
        }
    return totalesEntradaDe(d.Totales());
}

Documento DocumentoDeEntrada(const EntradaMercancia &e)
{
    Documento d;
    d.clase = e.EsPedido ? ClaseDocumento::PedidoProveedor : ClaseDocumento::EntradaMercancia;
    d.ivaIncluido = false;
    // Trimmed because CargaEntrada looks the document up by the trimmed number.
    d.numero = e.NFactura.trimmed();
    DatosEntrada &de = d.entrada;
    de.proveedor = e.CifProveedor;
    de.nombreProveedor = e.NombreProveedor;
    de.almacen = e.CodigoAlmacen;
    de.pedido = e.NPedido;
    de.referencia = e.Referencia;
    de.canal = e.Canal;
    de.dtoGlobal = e.DtoGlobal;
    de.dtoPP = e.DtoPP;
    de.portes = e.Portes;
    de.esFactura = e.EsFactura;
    const bool sinIva = e.Canal.trimmed() == u"1";
    // Lines that seGuarda refuses are left out without notice; LineasGrabadas later tells how many
    // were kept.
    for (const LineaEntrada &l : e.Lineas)
        if (seGuarda(l))
            d.lineas << lineaDocumentoDe(l, sinIva);
    return d;
}

EntradaGrabada GrabaEntradaMercancia(App &app, const EntradaMercancia &e)
{
    Documento d = DocumentoDeEntrada(e);
    d.fecha = app.clock().now();
    GrabaDocumento(app, d);
    EntradaGrabada g;
    g.Numero = d.numero;
    g.ClaveEntrada = d.Codigo();
    if (d.entrada.esFactura)
        g.ClaveFactura = ClaveFacturaProveedor(d.entrada.proveedor, d.numero);
    g.Totales = totalesEntradaDe(d.Totales());
    g.LineasGrabadas = int(d.lineas.size());
    return g;
}

namespace {

// Reads one line of either source table; columnaFactor is passed because the two spell that column
// differently.
LineaEntrada lineaEntradaDe(App &app, const db::Recordset &rs, const QString &columnaFactor)
{
    LineaEntrada l;
    l.CodigoProducto = rs.text(QStringLiteral("CodigoProducto"));
    l.Descripcion = DameDescripcionArticulo(app, l.CodigoProducto);
    l.FactorConversion = rs.text(columnaFactor);
    l.DescripcionFactor = DameDescripcionFactor(app, l.FactorConversion);
    l.CantidadEntrada = rs.number(QStringLiteral("CantidadEntrada"));
    l.CantidadProporcional = rs.number(QStringLiteral("CantidadProporcional"));
    l.PrecioEntrada = rs.integer(QStringLiteral("PrecioEntrada"));
    l.DescuentoLinea = rs.number(QStringLiteral("DescuentoLinea"));
    l.IvaAplicado = rs.number(QStringLiteral("IvaAplicado"));
    l.Bruto = rs.integer(QStringLiteral("Bruto"));
    l.IvaTotal = rs.integer(QStringLiteral("IvaTotal"));
    // Accepted at once, so a loaded line counts in RecalculaTotales and can be stored again
    // without being confirmed.
    l.Aceptada = true;
    return l;
}

} // namespace

EntradaCargada CargaEntrada(App &app, const QString &documento, const QString &cif)
{
    db::Connection &c = SesionPrincipal(app);
    EntradaCargada e;
    // Looked up as the save stores it, trimmed: a number typed with blanks
    // finds its stored document instead of starting one its save refuses.
    db::Recordset rs = c.query(
        TPV_SQL("SELECT l.CodigoProducto, l.CantidadEntrada, l.CantidadProporcional, l.PrecioEntrada, l.DescuentoLinea, "
                "l.FactorConversion, l.IvaAplicado, l.Bruto, l.IvaTotal FROM EntradaMercancia e, LineasEntradaMercancia l "
                "WHERE e.NumeroEntrada = l.NumeroEntrada AND e.CodProveedor = ? AND e.NFactura = ? "
                "ORDER BY l.Linea, e.Esfactura"),
        {cif, documento.trimmed()});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        e.Lineas.append(lineaEntradaDe(app, rs, QStringLiteral("FactorConversion")));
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
    // A new document is offered the supplier's last purchase as its starting lines. Existente is
    // not set on this path, which tells it from a stored document.
    rs = c.query(TPV_SQL("SELECT CodigoProducto, CantidadEntrada, CantidadProporcional, PrecioEntrada, DescuentoLinea, "
                         "FactorConvesion, IvaAplicado, Bruto, IvaTotal FROM UltimaCompraProveedor WHERE CIF = ? ORDER BY Linea"),
                 {cif});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        e.Lineas.append(lineaEntradaDe(app, rs, QStringLiteral("FactorConvesion")));
    return e;
}

CostesEscandallos ActualizaCostesMedios(App &app, const std::function<void(int, int)> &progreso)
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
        // Lines of a recipe missing from Escandallos are skipped; the join has already left out
        // components missing from the article master.
        if (recetas.contains(r))
            recetas[r].append({rs.text(QStringLiteral("Codigo")), rs.number(QStringLiteral("Cantidad"))});
    }
    // The recipes and their components are held in code order, as a goods
    // receipt holds its articles, before their costs are read: a receipt
    // meanwhile is costed in, or waits, and its cost is never overwritten.
    db::Transaction tr(c);
    // Run for its row locks alone, which last until the transaction ends; the rows are not used.
    // Taking them in one order keeps two such runs from deadlocking each other.
    if (c.engine() == db::Engine::PostgreSQL)
        c.query(TPV_SQL_SERVIDOR("SELECT Codigo FROM MaestroArticulos WHERE Codigo IN (SELECT Codigo FROM LineasEscandallos) "
                                 "OR Codigo IN (SELECT Codigo FROM Escandallos) ORDER BY Codigo FOR UPDATE"));
    QHash<QString, double> coste;
    rs = c.query(TPV_SQL("SELECT Codigo, Costo FROM MaestroArticulos WHERE Codigo IN (SELECT Codigo FROM LineasEscandallos)"));
    // A null cost counts as 0. Recipes used as components start with their stored cost, replaced
    // once they are recalculated.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        coste.insert(rs.text(QStringLiteral("Codigo")), rs.isNull(QStringLiteral("Costo")) ? 0 : rs.number(QStringLiteral("Costo")));

    // Depth-first over the recipes: a component recipe is costed before the
    // recipe that uses it; one met again while it is being costed is a cycle.
    CostesEscandallos res;
    // hechas holds finished recipes, enCurso those on the current path and ciclo those that cannot
    // be costed. If A uses B and B uses A, costing A reaches B, meets A still in enCurso and marks
    // it; B and then A fail in turn. A third recipe using A fails too, so ciclo also holds recipes
    // that only depend on a cycle.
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
            // A component recipe's new cost is already in coste, put there by the call above. If S
            // is 0.5 of an article at 2.00, S costs 1.00, and a recipe of 2 S plus 1 article at
            // 3.00 costs 5.00.
            total += k.cantidad * coste.value(k.codigo);
        }
        enCurso.remove(r);
        // Marked done even on failure, so a recipe shared by several others is worked out once.
        hechas.insert(r);
        if (!bien) {
            ciclo.insert(r);
            return false;
        }
        coste.insert(r, total);
        return true;
    };
    const int total = int(orden.size());
    // progreso runs with the transaction open, so a slow callback prolongs the locks.
    if (progreso)
        progreso(0, total);
    for (int i = 0; i < total; ++i) {
        const QString &r = orden.at(i);
        // A recipe that fails keeps its stored cost; one without components is set to 0.
        if (calcula(r)) {
            c.execute(TPV_SQL("UPDATE MaestroArticulos SET Costo = ? WHERE Codigo = ?"), {coste.value(r), r});
            ++res.Actualizados;
        }
        if (progreso)
            progreso(i + 1, total);
    }
    tr.commit();
    // Walked through orden and not ciclo, because a QSet has no fixed order.
    for (const QString &r : orden)
        if (ciclo.contains(r))
            res.EnCiclo.append(r);
    return res;
}

QString DameSiguientePedido(App &app) { return SiguienteNumeroPedido(app); }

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
        // Without the split every row takes the requested warehouse, blank for all, so an
        // article's rows merge below: stocks of 5 and 3 become one line of 8, or two lines when
        // split.
        const QString almacen = o.SeparadoPorAlmacenes ? rs.text(QStringLiteral("CodigoAlmacen")) : o.Almacen;
        const QString codigo = rs.text(QStringLiteral("CodigoProducto"));
        // Comparing with the last line alone is enough because the query sorts by article and then
        // warehouse.
        if (l.isEmpty() || l.last().Codigo != codigo || l.last().Almacen != almacen)
            l.append({almacen, codigo, rs.text(QStringLiteral("Descripcion")), 0, rs.number(QStringLiteral("Costo")), 0});
        l.last().Stock += rs.number(QStringLiteral("Stock"));
    }
    // The quantity sold is asked per article, with no warehouse; taking it from each split line
    // would subtract it several times.
    if (o.VentasSinCierre && !o.SeparadoPorAlmacenes)
        for (LineaInventario &i : l)
            i.Stock -= DameCantidadVendidaSinZeta(app, i.Codigo);
    for (LineaInventario &i : l)
        i.Valor = ACentimos(i.Stock * i.Costo);
    // Done last, once sales are taken off, so an article with 3 in stock and 3 sold since the last
    // closing drops out.
    if (o.SoloPositivo)
        l.removeIf([](const LineaInventario &i) { return i.Stock <= 0; });
    return l;
}

} // namespace tpv
