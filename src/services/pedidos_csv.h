#pragma once

#include <QString>

namespace tpv {

class App;

// The order-display files: "pedidos.csv" (one line per order sent to the
// kitchen: number;DD/MM/YY HH:MM:SS;LLEVAR or LOCAL, only ever appended)
// and "ALGONUEVO.csv" (one line, the time the last new order was added),
// in RutaServidorDatos, or in the program folder when that is "LOCAL" (or
// not set), so that the order display of any till reads them.

// The folder of both files.
QString CarpetaPedidosCsv(App &app);

// Whether the order already stands in that "pedidos.csv": a line with ";"
// whose first field, trimmed, is the number, trimmed. False when the file
// is missing or cannot be read.
bool ExistePedidoCsv(const QString &fichero, const QString &pedido);

// Records an order for the order display, once: an order already listed
// leaves both files as they are. A failure writes "No se puede escribir
// pedido" to the day log and nothing else happens. Never throws.
void EscribePedidoCsv(App &app, const QString &pedido, bool paraLlevar);

} // namespace tpv
