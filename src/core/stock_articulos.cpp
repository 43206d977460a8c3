/*
 * Keeps an in-memory table of article stock for display and writes stock and lot movements to the
 * database. A load reads the stored stock and then subtracts the open period's sales, passing each
 * sold article through a recursive recipe walk that ends in the table's entries. The table and its
 * loaded flag live in the app's shared state, so each subtraction adds to the ones before it
 * unless the loaded figures are restored first. The warehouse and lot functions work on the
 * database alone and leave that table untouched.
 */
#include "core/stock_articulos.h"

#include "core/app.h"
#include "core/articulos.h"
#include "core/base_principal.h"
#include "core/consultas_articulos.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/numero_coma.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "platform/command_catalog.h"
#include "platform/statement_registry.h"

#include <QSet>
#include <QStringList>

namespace tpv {

namespace {

// The first command returns no rows for an article without a recipe and also for a recipe without
// lines, so both count as plain articles. The second takes its parameters as stock, warehouse,
// product.
const db::CommandDef kComandosStock[] = {
    {"Escandallos", 1,
     "SELECT LineasEscandallos.Codigo, LineasEscandallos.Cantidad FROM LineasEscandallos, Escandallos "
     "WHERE LineasEscandallos.CodigoEscandallo = Escandallos.Codigo AND (Escandallos.Codigo = ?)",
     nullptr, true},
    {"ActualizaStock", 1, "UPDATE AlmacenProductos SET Stock = ? WHERE CodigoAlmacen = ? AND CodigoProducto = ?", nullptr,
     false},
};
TPV_REGISTER_COMMANDS(kComandosStock);

EstadoStockArticulos &estado(App &app) { return app.state<EstadoStockArticulos>(); }

void descuenta(App &app, const QString &codigo, double cantidad, QSet<QString> &camino)
{
    // Folded so that a recipe naming itself in another letter case is still recognised as a cycle.
    const QString k = codigo.toLower();
    if (camino.contains(k)) {
        EscribeLog(app, QStringLiteral("REVISE LOS ESCANDALLOS: el escandallo ") + codigo
                            + QStringLiteral(" se contiene a sí mismo"));
        return;
    }
    // A copy of the command's rows: the breakdown runs the command again.
    auto &de = app.state<DataEnvironment>();
    de.run(QStringLiteral("Escandallos"), {codigo});
    db::Recordset rs = de.rs(QStringLiteral("Escandallos"));
    de.rs(QStringLiteral("Escandallos")).close();
    if (rs.isEmpty()) {
        RestaStockArticulo(app, codigo, cantidad);
        return;
    }
    struct Componente {
        QString Codigo;
        double Cantidad;
    };
    QList<Componente> componentes;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        componentes.append({rs.text(QStringLiteral("Codigo")), rs.number(QStringLiteral("Cantidad"))});
    // The set holds the current path, not everything visited: the code is removed again after its
    // components, so a recipe shared by two branches is subtracted in both.
    camino.insert(k);
    for (const Componente &c : componentes)
        descuenta(app, c.Codigo, c.Cantidad * cantidad, camino);
    camino.remove(k);
}

} // namespace

void CargaStockArticulos(App &app)
{
    const PunteroEsperaMientras espera;
    auto &e = estado(app);
    e.StockArticulos.clear();
    // Lowered before the query, so that if reading fails the next DameStockArticulo loads again.
    e.Cargado = false;
    {
        db::Recordset rs =
            BasePrincipal(app).execute(TPV_SQL("SELECT Codigo, Stock, UnidadesPeso FROM MaestroArticulos"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            FichaStock f;
            f.Codigo = rs.text(QStringLiteral("Codigo"));
            f.Cargado = f.Stock = rs.number(QStringLiteral("Stock"));
            // Null alone gives "Unid"; a longer unit is cut, "Kilos" to "Kilo".
            f.Unidades = rs.isNull(QStringLiteral("UnidadesPeso")) ? QStringLiteral("Unid")
                                                                    : rs.text(QStringLiteral("UnidadesPeso")).left(4);
            e.StockArticulos.append(f);
        }
        e.Cargado = true;
        DescuentaVentasStock(app);
    }
}

// Not repeatable by itself: with 12 loaded and 2 sold, one call leaves 10 and a second leaves 8.
// It needs freshly loaded or restored figures. A negative sum raises the stock.
void DescuentaVentasStock(App &app)
{
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT SUM(Cantidad) AS Cant, CodigoArticulo FROM LineasVentasSinZeta WHERE Z = 0 GROUP BY CodigoArticulo"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        DescuentaStockArticulo(app, rs.text(QStringLiteral("CodigoArticulo")), rs.number(QStringLiteral("Cant")));
}

void DescuentaStockArticulo(App &app, const QString &codigo, double cantidad)
{
    QSet<QString> camino;
    descuenta(app, codigo, cantidad, camino);
}

void RestaStockArticulo(App &app, const QString &codigo, double cantidad)
{
    // The comparison is exact, letter case included; a code absent from the table changes nothing.
    for (FichaStock &f : estado(app).StockArticulos)
        if (f.Codigo == codigo) {
            f.Stock = RedondeaDosDecimales(f.Stock - cantidad);
            return;
        }
}

void RestauraStockCargado(App &app)
{
    for (FichaStock &f : estado(app).StockArticulos)
        f.Stock = f.Cargado;
}

QString DameStockArticulo(App &app, const QString &codigo, bool recalcular)
{
    if (!estado(app).Cargado) {
        CargaStockArticulos(app);
        // The load has already subtracted the sales; doing it again would count them twice.
        recalcular = false;
    }
    if (recalcular) {
        try {
            DescuentaVentasStock(app);
        } catch (const std::exception &) {
            RestauraStockCargado(app);
            // The failed pass may have reduced some entries, so the table is rebuilt. An error in
            // this second attempt reaches the caller.
            CargaStockArticulos(app);
        }
    }
    for (const FichaStock &f : estado(app).StockArticulos)
        if (f.Codigo == codigo)
            return TextoNumeroComa(f.Stock) + u' ' + f.Unidades;
    return QStringLiteral("0");
}

// `stock` is the final figure to store, not a difference; `cantidad` matters to the lots alone. If
// the update throws, the lots are not consumed.
void GrabaStockAlmacenConLotes(App &app, double stock, const QString &almacen, const QString &producto, double cantidad)
{
    try {
        app.state<DataEnvironment>().run(QStringLiteral("ActualizaStock"), {stock, almacen, producto});
        if (Catalogo(app).HayArticulosConLotes && ArticuloTieneLotes(app, producto))
            DescuentaLotes(app, producto, cantidad);
    } catch (const std::exception &e) {
        EscribeLog(app, TextoErrorRegistro(e) + QStringLiteral("DataEnvironment1ActualizaStock "));
    }
}

void ConsumeLotesCierre(App &app, const QString &producto, double cantidad)
{
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT Id, StockLote, CodigoArticulo, nombreLote FROM Lotes WHERE CodigoArticulo = ? "
                "AND StockLote > 0 AND FechaCaduca <= ? ORDER BY Id"),
        {producto, app.clock().today()});
    double resto = cantidad;
    for (rs.moveFirst(); !rs.eof() && resto > 0; rs.moveNext()) {
        const double enLote = rs.number(QStringLiteral("StockLote"));
        // For 5 units and lots of 3 and 4, the first row takes 3 and the second 2, which ends the
        // loop. A zero or negative quantity writes no row.
        const double tomado = enLote >= resto ? resto : enLote;
        GrabaHistoricoLote(app, rs.integer(QStringLiteral("Id")), enLote, tomado, rs.text(QStringLiteral("CodigoArticulo")),
                           rs.text(QStringLiteral("nombreLote")));
        // Rounding removes binary residue that would keep the loop going: 0.8 - 0.1 gives slightly
        // more than 0.7, so a lot of 0.7 would leave a tiny rest and one more row.
        resto = RedondeaDosDecimales(resto - tomado);
    }
}

void DescuentaLotes(App &app, const QString &producto, double cantidad)
{
    // Trapped here, so a lot failure does not reach GrabaStockAlmacenConLotes and get logged there
    // as a failed stock update.
    try {
        ConsumeLotesCierre(app, producto, cantidad);
    } catch (const std::exception &e) {
        EscribeLog(app, TextoErrorRegistro(e) + QStringLiteral("Descuenta lotes "));
    }
}

void GrabaHistoricoLote(App &app, qint64 idLote, double stockLote, double cantidad, const QString &codigoArticulo,
                        const QString &nombreLote)
{
    Q_UNUSED(stockLote);
    // Values bind by position and must follow the column list, with the two fixed texts third and
    // last.
    BasePrincipal(app).execute(
        TPV_SQL("INSERT INTO LotesHistorico (Cantidad, CodigoArticulo, Documento, Fecha, IdLote, nombreLote, "
                "TipoMovimiento) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {cantidad, codigoArticulo, QStringLiteral("CIERRE CAJA"), app.clock().today(), idLote, nombreLote,
         QStringLiteral("Ventas")});
}

} // namespace tpv
