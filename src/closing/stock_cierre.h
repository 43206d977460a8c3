#pragma once

#include <QString>

namespace tpv {

class App;
namespace db {
class Recordset;
}
struct PeriodoCierre;

// The stock of a Z closing, inside the closing transaction on Connection1.

// Lowers the warehouse stock by every line sold in the till's open period:
// a recipe lowers its components (to any depth, quantities multiplied on
// the way), never itself; an article lowers its own stock in the warehouse
// of the sold article, else its own, else AlmacenDefecto. A missing
// warehouse row is created at 0 first; an article missing from
// MaestroArticulos lowers nothing. A recipe that leads back to itself
// throws db::DbError ("REVISE LOS ESCANDALLOS" and the recipes of the
// cycle), so the closing rolls back.
void DescuentaStockCierre(App &app, const QString &caja);

// The till's open period as rows (TPV_FILAS_PERIODO_CIERRE), in order
// (document, line); PeriodoCierreDe makes the closing's reading of them.
db::Recordset LeeLineasPeriodoCierre(App &app, const QString &caja);
// DescuentaStockCierre from those lines.
void DescuentaStockCierre(App &app, db::Recordset &lineas);
// DescuentaStockCierre from the period already read.
void DescuentaStockCierre(App &app, const PeriodoCierre &periodo);

// Sets each article's total stock in MaestroArticulos to the sum of its
// warehouse rows.
void RecalculaStockArticulos(App &app);

} // namespace tpv
