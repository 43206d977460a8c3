#pragma once

#include "core/documentos_venta.h"

#include <QList>
#include <QString>

namespace tpv {

class App;

// A budget brought to a sale: the lines chosen of it (as the budget lines
// picker gives them: each at its stored amount for the quantity chosen,
// its discount in it) go onto the budget's own table (MesaPresupuesto),
// made in the place of the till's current table when it is missing, with
// the budget's customer and no discount of the table, so that the closing
// charges what the budget asks and applies no discount again. The sale
// closing of that table marks the budget served with its document. Answers
// the table, for the sales screen to open. A table that holds the budget's
// lines already (brought before and not paid yet) gets none again. Throws
// DocumentoYaServido for a budget served or missing, db::DbError.
QString TraePresupuestoAMesa(App &app, qint64 npre, const QList<LineaVenta> &lineas);

} // namespace tpv
