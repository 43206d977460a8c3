#pragma once

#include <QString>

namespace tpv {

class App;

// Column probes and the table upgrades of the data layer. The upgrades are
// guarded by the probes, not by the schema version: they run at every start
// (or screen load) and do their work once.
//
// Table and column names given to the probes are the program's own; a name
// that is not a plain identifier (letters, digits, '_') is refused.

// The column exists in the table of the main database (Connection1), in any
// letter case; false on any error.
bool ExisteCampoEnTabla(App &app, const QString &campo, const QString &tabla);
// The column exists in the table of this till's settings file (Connection2),
// in any letter case. Throws db::DbError on failure.
bool ExisteCampoEnBaseLocal(App &app, const QString &campo, const QString &tabla);

// Customer and e-receipt columns of Clientes, Ventas and VentasSinZeta; run
// when a customer screen opens. A failing statement is skipped.
void ActualizaEstructuraClientes(App &app);
// Fills the customer columns just added (registration date, e-mail, ...).
void RellenaCamposClientes(App &app);
// Columns of extras and the extras' prices from their articles; run at
// every start. The first failure ends it with "Error al actualizar los extras".
void ActualizaEstructuraExtras(App &app);
// Column loca of Escandallos (the columns group of a shop article's sizes
// and colours), added empty when missing; run at every start. A failure
// writes "Error al actualizar los escandallos" to the day log.
void ActualizaEstructuraEscandallos(App &app);
// Column ClaveWeb of Operadores; run whenever the operators are loaded.
void ActualizaEstructuraOperadores(App &app);
// Adds to the main database a column of the table as the schema files
// declare it. Throws db::DbError when the schema declares no such column or
// the database refuses (a column that exists already).
void AnadeColumnaDelEsquema(App &app, const QString &tabla, const QString &campo);
// Widens the text columns of Parametros to citext on the server; nothing on
// the desktop file.
void AmpliaTextosParametros(App &app);
// Widens the key of ContadorDocumentos on the server, in one transaction
// (rolled back on any failure); on the desktop file it tells the user it
// cannot.
void AmpliaCodigoContadores(App &app);

} // namespace tpv
