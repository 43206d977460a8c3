#pragma once

#include <QString>

namespace tpv {

class App;
namespace db {
class Recordset;
}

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

// The till's open period read once for the closing's stock, tax breakdown,
// document check and list of documents issued: a row per line in order
// (document, line), and a row with LineaDe null for a document without
// lines. Each row holds its document's Documento, ImporteDocumento,
// Descuento, Base, IVA, Cliente and the customer's CodInterno and Dni (null
// when missing), the line's LineaDe, CodigoArticulo, Cantidad, IvaArticulo,
// Numerico and RecargoImporte, CuentaIva (1 on documents other than
// delivery notes, else 0), the line's OperadorLinea, NoSustituye (1 unless
// the document replaces tickets) and FamiliaVendible (1 when the line's
// family is sellable).
db::Recordset LeeLineasPeriodoCierre(App &app, const QString &caja);
// DescuentaStockCierre from those lines.
void DescuentaStockCierre(App &app, db::Recordset &lineas);

// Sets each article's total stock in MaestroArticulos to the sum of its
// warehouse rows.
void RecalculaStockArticulos(App &app);

} // namespace tpv
