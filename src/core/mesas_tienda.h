#pragma once

#include <QString>

namespace tpv {

class App;

// The shop place and the shop tables the program makes itself when they
// are missing. Rows that exist are left as they are.

// The shop place "X001" ("TIENDA") of LugaresServicios. Errors are ignored.
void CreaLugarTienda(App &app);
// The shop place, then the table's DefMesas row in it ("TIENDA"). Errors
// are ignored.
void CreaMesaTienda(App &app, const QString &mesa);
// Whether the table's line store exists: always on the server; on the
// desktop database when its line table can be read.
bool ExisteTablaLineasMesa(App &app, const QString &mesa);
// Desktop database: creates the table's line table, then its shop row
// (CreaMesaTienda). A failure is told in a warning box ("Error al Crear la
// tabla", with the error's number and description) and the row is not
// made. Server: nothing.
void CreaTablaLineasMesa(App &app, const QString &mesa);
// The number of an operator's own table in a shop where each operator works
// as a table: "100" followed by the code, the table the sales screen opens.
QString MesaOperadorTienda(const QString &operador);
// In a shop where each operator works as a table (TiendaOperMesa): every
// operator of the operators cache gets its own table (MesaOperadorTienda),
// with its line table and its shop row. Nothing otherwise.
void PreparaTablasTienda(App &app);

} // namespace tpv
