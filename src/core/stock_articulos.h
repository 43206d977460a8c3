#pragma once

#include <QList>
#include <QString>

namespace tpv {

class App;

// The stock the article search shows: every article's stored stock less
// what the open period has sold, recipes broken down into their
// components; and, at the Z closing, the warehouse stock with the lots it
// consumes.

struct FichaStock {
    QString Codigo;
    QString Unidades;      // first 4 characters of UnidadesPeso; "Unid" when null
    double Cargado = 0;    // MaestroArticulos.Stock as loaded
    double Stock = 0;      // Cargado less the open period's sales
};

// Reached through app.state<EstadoStockArticulos>().
struct EstadoStockArticulos {
    bool Cargado = false;
    QList<FichaStock> StockArticulos;  // in the database's order
};

// "<stock> <units>" of the article ("12 Unid"); "0" when it is not in the
// table. The table loads on first use; `recalcular` subtracts the open
// period's sales again, right after RestauraStockCargado. A failure of the
// sales reload leaves the table as loaded.
QString DameStockArticulo(App &app, const QString &codigo, bool recalcular);
// Every entry back to its loaded stock.
void RestauraStockCargado(App &app);
// Rebuilds the table from MaestroArticulos and subtracts the open period's
// sales once. Database errors reach the caller.
void CargaStockArticulos(App &app);
// Subtracts the open period's sales (LineasVentasSinZeta, Z 0) by article.
void DescuentaVentasStock(App &app);
// Subtracts `cantidad` of the article, or of its recipe's components times
// their quantities, to any depth; a recipe met again below itself is left
// out of the breakdown (logged "REVISE LOS ESCANDALLOS"), so the walk ends.
void DescuentaStockArticulo(App &app, const QString &codigo, double cantidad);
// The first entry of the code loses `cantidad`, rounded to two decimals.
void RestaStockArticulo(App &app, const QString &codigo, double cantidad);

// Writes the article's new stock in the warehouse (ActualizaStock) and, for
// an article kept by lots, consumes its lots for `cantidad`. A failure is
// written to the day log (the error and "DataEnvironment1ActualizaStock ").
void GrabaStockAlmacenConLotes(App &app, double stock, const QString &almacen, const QString &producto,
                               double cantidad);
// Consumes `cantidad` of the article from its lots with stock whose
// expiry is today or earlier, in Id order, one LotesHistorico row each with
// the quantity taken from that lot; stops when covered or after the last
// lot. The lots' own stock is not changed. A failure is logged ("Descuenta
// lotes ") and ends the walk.
void DescuentaLotes(App &app, const QString &producto, double cantidad);
// The same, for the Z closing's transaction: a failure reaches the caller.
void ConsumeLotesCierre(App &app, const QString &producto, double cantidad);
// One LotesHistorico row of the closing ("CIERRE CAJA", "Ventas", today).
void GrabaHistoricoLote(App &app, qint64 idLote, double stockLote, double cantidad, const QString &codigoArticulo,
                        const QString &nombreLote);

} // namespace tpv
