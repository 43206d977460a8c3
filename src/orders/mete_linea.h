#pragma once

namespace tpv {

class App;

// Adding the line being entered to the open table.
//
// This is the in-memory part only: the stored row of the table, the order
// grid, the customer display and the day stock come with the full line
// writer.

// Turns the line being entered on the sales screen (EstadoPantallaVentas:
// code, description, quantity and price boxes, the pending-line fields and
// CalificadoresLinea) into line SiguienteLinea of LineasTicket, with the
// current operator, the course (CodigoPlatoActual when PlatoFijado, else
// the family's) and the amount quantity x unit price rounded to two
// decimals; then advances SiguienteLinea, clears the line's qualifiers and
// empties the boxes and PrecioUnitarioActual. A quantity or price that is
// not a number counts as 0.
void MeteLineaEnMesa(App &app);

// Marks the open table (MesaActual) as opened now in DefMesas: today's
// date, the time "HH:MM", open, not warned, no end time ("SinHora").
// Throws db::DbError.
void PonerContadoresDeMesaAbierta(App &app);

} // namespace tpv
