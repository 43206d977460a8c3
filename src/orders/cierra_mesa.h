#pragma once

#include <QString>

namespace tpv {

class App;

// Returns a table of DefMesas to the closed state once its sale is settled
// or it is left without lines. In one transaction: the table's lock holder
// is released (server only) and its kitchen-send counter set to 0; unless a
// reservation is seated at it (Reserva neither null nor empty, "0"
// included) and unless it still holds lines (another till may have added
// one), an open table is marked closed with the closing operator, today's
// date and the time "hh:mm" (Prepago "0"; HoraFin "SinHora" and Avisado off
// with ArticulosTemporal), and its order number, customer, discount,
// modified flag, VAT switch and parking remark are emptied. The lines
// themselves are never touched and the sales screen keeps its table.
// Afterwards ModificadaTrasPreticket is off and HoraPreparacionPedido empty.
//
// A lost connection reconnects and runs the closing again; any other error
// rolls it back whole and is written to the day log as "cierra mesa" and
// the error.
void CierraMesa(App &app, const QString &mesa);

// Marks every print order of the table printed in the central print
// server's queue; a failure is ignored. CierraMesa calls it once the table
// is closed.
void MarcaOrdenesImpresas(App &app, const QString &mesa);

// The database part of CierraMesa, once, inside the caller's transaction on
// Connection1 when one is open (a failure then rolls the caller's back):
// no reconnection, nothing logged, errors reach the caller.
void CierraMesaEnTransaccion(App &app, const QString &mesa);

// The table of a sale just stored and emptied inside the caller's
// transaction: any line left on it marked unprinted, then in one statement
// the table not printed, no order code, one cover, `operador`, closed and
// without a parking remark, then closed as
// CierraMesaEnTransaccion closes it (lock and kitchen counter reset; unless
// it holds a seated reservation or lines another till added meanwhile, its
// order number, customer, discount, modified flag and VAT switch back to
// their defaults). Errors reach the caller.
void CierraMesaCobradaEnTransaccion(App &app, const QString &mesa, const QString &operador);

} // namespace tpv
