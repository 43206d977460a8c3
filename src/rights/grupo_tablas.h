#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;
namespace db {
class Recordset;
}

// Upkeep of the permission tables on Connection1: GrupoTablas (the rights of
// each group for each operation key) and the default operation keys of
// claves. Rows are only ever added; rows changed by hand are kept.

// Every right code the program checks: the base keys and the default keys.
// Each gets a row for every group when it is added to claves.
QStringList DerechosComprobados();

// The code given to every operation key the upkeep adds, and to the rights
// made for it: machine setting ClaveAccesoDefecto of section Instalacion
// (application ZeltRestaurantes), "1234" when not set.
QString ClaveAccesoDefecto(App &app);

// The whole upkeep: makes GrupoTablas when it cannot be read and fills it
// (LlenaGrupoTablas) when it is new or empty; then adds the default keys
// that claves lacks (AgregaClavesDefecto). A failure to test or make the
// table throws db::DbError and the default keys are not checked.
void ActualizaGrupoTablas(App &app);

// True when GrupoTablas holds at least one row. Throws db::DbError.
bool HayFilasGrupoTablas(App &app);

// Adds one row to GrupoTablas; the description is stored with its first
// letter in upper case and the rest in lower case. Throws db::DbError.
void AgregaFilaGrupoTablas(App &app, const QString &grupo, const QString &clave, const QString &valor,
                           bool permitido, bool obligaMeterClave, const QString &descripcion);

// Inserts the base keys (BACKOFFICE, SALIR_WIN2, CONS_VENTA, ENTRADA_$,
// SALIDA_$) and gives every group every key of claves: a key the program
// checks with its default (ADMINISTRADORES without a password, the other
// groups as the default table says), any other granted without a password.
// A step that fails is passed over.
void LlenaGrupoTablas(App &app);

// Adds each default key missing from claves, with a row for every group
// (ADMINISTRADORES granted without a password; waiters and the other groups
// asked for one on line delete, quantity, price, discount, invitation,
// drawer, cash in/out and session opening), and reloads ListaClaves when one
// was added. A key already in claves gets no rows: a row an installer
// deleted is never put back. A step that fails is passed over.
void AgregaClavesDefecto(App &app);

// True when one of the rows (a recordset of claves) has that codigo, exact
// text; the recordset's cursor is left where it was.
bool ExisteClave(const db::Recordset &claves, const QString &codigo);

} // namespace tpv
