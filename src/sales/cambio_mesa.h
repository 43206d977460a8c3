#pragma once

#include <QString>
#include <functional>

namespace tpv {

class App;

// What the table switch keeps between switches.
// Reached through app.state<EstadoCambioMesa>().
struct EstadoCambioMesa {
    // The family panel shows the bar families (those seen at the bar table).
    bool FamiliasBarra = false;
    // The shop and hospital toggle of the table-plan key: true = table "1",
    // false = table "0"; false when the sales screen loads.
    bool MesaAlterna = false;
};

// Makes `mesa` the current table of the sales screen: the table left loses
// its lock holder and is closed when it has no lines in memory (CierraMesa);
// the new one is opened for the operator (AbrirMesa, which may swap a
// locked table for the one the operator chooses) and its lines loaded; the
// family panel changes set when moving to or from the bar table (MesaDefecto
// with MesaDefectoBarra); the grid is refilled with the cursor on the last
// line; the pre-ticket key blinks again for a printed table modified after
// its pre-ticket; a total above 0 goes to the customer display while the big
// total button is hidden. Passing the current table reloads it.
//
// A lost connection shows "base de datos sin conexion" / "Por favor espere
// ....", reconnects and runs the failed step again; any other failing step
// is written to the day log as "cambiomesa" and the error, and the switch
// goes on (a table that could not be opened still has its own lines loaded).
void cambiomesa(App &app, QString mesa);

} // namespace tpv
