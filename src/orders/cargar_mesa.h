#pragma once

#include <QString>

namespace tpv {

class App;

// The loaders of the open table's lines: they rebuild LineasTicket of
// EstadoVenta from the table's stored lines (`mesas` on the server, the
// table's own line table on the desktop database), in line-number order
// from index 1, and set SiguienteLinea to the number of lines + 1 and
// HayLineasEscandallo when a line is of type "K". The grid is not touched:
// callers refill it (Cargagrid) and place the cursor themselves. When the
// sales screen's total label shows an amount above 0 and the big total
// button is hidden, the total goes to the customer display.
//
// Each step traps its own errors. A lost connection reconnects
// (ReconectaBaseDatos) and runs the step again. A column that cannot be read
// (a null where a value is needed) leaves that field at its reset value.

// Reads the table's printed state first (named command Impreso): MesaImpresa
// and NumeroTicketMesa (the ticket number of a printed "T" document, ""
// otherwise or when the state cannot be read), then loads the lines. An
// empty place becomes "0", a null VAT rate the sale's IvaDefecto. Any other
// error writes the error and " CargarMesa" to the day log, shows the error
// as a notice and loading goes on with the next step.
void CargarMesa(App &app, const QString &mesa);

// After a ticket or order was parked or brought back: loads the lines
// without reading the printed state (MesaImpresa and NumeroTicketMesa keep
// their values); places and VAT rates are taken as stored. Errors are
// written to the day log as the error and "cargarMesadespuesParking ",
// without a message. A table left without lines asks for its operator
// (CmdOperador_click) unless the graphic operator chooser is in use.
void cargarMesadespuesParking(App &app, const QString &mesa);

} // namespace tpv
