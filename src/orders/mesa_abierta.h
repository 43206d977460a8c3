#pragma once

#include "state/centimos.h"
#include "state/estado_mesa_abierta.h"

#include <QString>

#include <optional>

namespace tpv {

class App;

// Loads the table's lines (CargarMesa), refills the order grid and makes
// the last line current (LineaActual = SiguienteLinea - 1). A failed load
// is written to the day log and the grid is refilled all the same.
void RecargaMesa(App &app, QString &mesa);

// Copies CalificadoresPendientes 1 to 5 into the qualifiers of line
// LineaActual of LineasTicket (memory only). A failure writes
// "AñadeCalificadores2" and the error to the day log.
void AñadeCalificadores2(App &app);

// True when the table has no line in the database. When the stored total
// differs (to two decimals) from the in-memory one, another till changed
// the table: lines and grid are reloaded and the last line made current.
// A lost connection reconnects and runs the step again; any other error is
// logged ("TavaciaMesa"), shown, and answers false (true when the stored
// total could not be read).
bool TavaciaMesa(App &app, QString &mesa);
// The same with the stored total already read, in cents (empty: the table
// has no line), as the sale closing reads it together with the table's
// row; recargada, when given, tells whether the table was loaded again.
bool TavaciaMesaConImporte(App &app, QString &mesa, std::optional<Centimos> importe, bool *recargada = nullptr);
// Whether the stored total is the one of the lines in memory: then
// TavaciaMesaConImporte neither counts the table emptied nor loads it again.
bool ImporteMesaAlDia(App &app, std::optional<Centimos> importe);

// True when LineasTicket holds no line.
bool estalamesavacia(App &app);

// True when LineasTicket holds no line or one of its lines was entered by
// operator `codigo`: the idle timer parks a counter ticket of other
// operators only.
bool OperadorEnMesa(App &app, const QString &codigo);

// True when every line with a preparation place has been sent there. Errors
// are logged and answer false.
bool TodoEnviadoCocina(App &app);

// Sets ModificadaTrasPreticket and starts (true) or stops (false) the
// pre-ticket key's blinking. A failure writes "ActivaModificacion".
void ActivaModificacion(App &app, bool valor);

// Stores the modified flag of the open table when its pre-ticket is
// printed and it was modified after it. Errors reach the caller.
void PonerMesaModificada(App &app);

// Open tables counted by the occupancy label (places other than "000"; the
// counter table only with more than 1 cover), and whether the label shows
// (covers, or their percentage of AforoMaximo rounded half to even, not 0).
struct Ocupacion {
    int Mesas = 0;
    bool Visible = false;
};
// Throws db::DbError.
Ocupacion CalculaOcupacion(App &app);

// Loads ListaMesasVenta from the visible tables (command MesasTodas).
// Errors reach the caller.
void CargaListaMesas(App &app);

// The first table of DefMesas that command Mesas finds (a table whose
// service place exists); empty when none does. An error is written to the
// day log as "ExistelaMesa" and its description, and answers empty.
QString ExistelaMesa(App &app);

} // namespace tpv
