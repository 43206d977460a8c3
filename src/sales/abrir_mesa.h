#pragma once

#include <QString>

namespace tpv {

class App;

// Makes `mesa` the open table of the sales screen for the current operator.
//
// With CONTROL_MESAS on (server database) the table is taken under its lock:
// testing and taking the lock is one step inside a transaction that also
// marks a closed table open, so two tills can never both hold a table. A
// table held by another operator gives "Mesa bloqueada por " and the
// holder's name, the operator prompt and the table chooser; `mesa` then
// holds the table chosen, which goes through the same test.
//
// Then it settles the operator (logged in, asked, the place's responsible,
// the table's stored operator, the default operator; delivery operators in
// orders mode work under the default operator), reads the table with its
// service place (tariffs shown through MuestraTarifa, series, pre-ticket
// document kind, printed and modified state, reservation), takes over the
// covers, opening time, customer and discount of a table already open, or
// asks the covers where the place wants it, adds the cover charge and marks
// the table open. The captions are left in EstadoMesaAbierta::Pantalla and
// shown through AccionesPantallaVentas::MuestraMesaAbierta; the opening is
// reported to the CCTV link.
//
// A lost connection reconnects and runs the failed step again. Any other
// failing step is told to the operator ("Error al abrir mesas ") and tried
// once more; when it fails again the opening is given up and the error
// (db::DbError) reaches the caller.
void AbrirMesa(App &app, QString &mesa, bool sinPedirOperador);

// After a sale on the bar's default table the screen stays on it: when
// opening it again would only reset the sale's values (no table lock to
// take, no operator to settle, no covers to ask, no tariff of the place to
// bring back in place of one chosen for the sale), they are reset in memory
// and the table is marked open by its first line, as a closed table is.
// False, with nothing changed, when the full AbrirMesa is needed.
bool ReabreMesaBarraEnMemoria(App &app, const QString &mesa);

// `guardado` (without surrounding blanks) when CambiaOperAbre is on and it
// names an operator, i.e. it is neither empty nor "0"; otherwise `actual`.
QString EligeOperadorMesa(App &app, const QString &actual, const QString &guardado);

// Stores the covers of the table (DefMesas.Comensales). Errors are ignored.
void GrabaComensalesMesa(App &app, const QString &comensales, const QString &mesa);

} // namespace tpv
