#pragma once

#include "core/rutas_ficheros.h"
#include "platform/recordset.h"
#include "platform/schema.h"

#include <QSet>
#include <QString>
#include <QVariant>
#include <vector>

namespace tpv {

class App;

// The till's local settings file "ParametrosLocales.mdb" in the program
// folder: a desktop database (SQLCipher, key ClaveBasesDatos) on Connection2
// with the tables ParametrosLocales (Codigo, Valor, Descripcion; one row per
// key), ImpresorasCocina and DefTi.
//
// The first phase of IniciaParametrosLocales is split into the steps below,
// which the start-up procedure calls in this order:
//
//   PreparaParametrosLocales(app);            // start values, status text
//   AbreConexionLocal(app);                   // step text "Abriendo conexion"
//   CargaParametrosLocalesDefecto(app);       // step text "Solucion Rs"; never throws
//   auto rs = LeeTablaParametrosLocales(app); // step text "Cerrando Conexion"
//   RecorreParametrosLocales(app, rs);        // one step text per row
//   AnadeParametrosLocalesFaltantes(app);     // keys added after the loop, derived settings
//   TerminaParametrosLocales(app);            // day-log line "Parametros globales"
//
// (CargaParametrosLocales runs them all.) Each step keeps the step text and
// the context text of EstadoInicio (state/estado_inicio.h) up to date and
// throws at its first failure: db::DbError from the database, ErrorPrograma
// for a value a key cannot take (94 invalid use of Null, 6 overflow, 13 type
// mismatch) or for a machine setting that cannot be written. The error
// handler of IniciaParametrosLocales reports it; after a failure the later
// steps are not meant to run, except where that handler resumes.
//
// The database password ClaveBasesDatos and the connection string
// CadenaConexionLocal are never written to the day log or shown.

// What the reading of the local keys met, for the steps after the loop and
// for the main-database phase. Reached through app.state<EstadoParametrosLocales>().
struct EstadoParametrosLocales {
    // Upper-cased keys whose row reached its handler at least once.
    QSet<QString> ClavesLeidas;
    // The last PEDIDOS_MESA row handled held a number.
    bool PedidosMesaNumerico = false;
};

// True when the reading loop handled a row of the key (upper case).
bool ClaveLocalLeida(App &app, const QString &clave);

// The tables of the local settings file, declared by this program.
std::vector<db::SchemaTable> TablasParametrosLocales();

// The password of this installation's desktop database files, the machine
// setting Instalacion/ClaveBasesDatos (empty: plain files). When it is not
// set, an installation that already has desktop files in the program folder
// keeps the key they were made with, the old built-in one, and that becomes
// the setting, so no database is locked out; one about to create its first
// file (`creando`) gets a random key of its own (32 hex digits), stored
// before the file is made. Otherwise the old built-in key, not stored.
// Throws db::DbError when `creando` and the key cannot be stored.
QString ClaveBasesDatosInstalacion(App &app, bool creando);

// Creates the local settings file with its empty tables when it is missing
// (installation; the key is ClaveBasesDatosInstalacion's); an existing file
// only gains missing tables and columns. Throws db::DbError.
void CreaParametrosLocales(App &app);

// The start values that depend on the run (NombreBase,
// NombreTicketWin2, CarpetaEmail, IntervaloCajon from "intervalocajon.dat"),
// clears the markers of EstadoParametrosLocales, reads ClaveBasesDatos from
// the installation settings and shows "Cargando parametros locales ...".
// Every other setting starts at its initialiser in its Ajustes* struct.
void PreparaParametrosLocales(App &app);

// While the local settings file opened ahead is still being keyed
// (Connection2 set to that file), the login's first paint, which needs no
// data, is made ready, one step at a time while the key is still being
// derived.
void PreparaAccesoMientrasSeAbre(App &app);

// Closes Connection2 when open, sets CadenaConexionLocal and opens
// it on the file, then adds any table or column the file lacks (the kitchen
// printer columns among them). A missing, unreadable or wrongly keyed file
// throws db::DbError.
void AbreConexionLocal(App &app);

// The main desktop file's name until the local settings say otherwise.
inline const QString kNombreBaseDefecto = QStringLiteral("Base2003.mdb");

// Starts opening the desktop files a start opens first, each on a thread
// of its own (their key derivations take a while), while the program builds
// its first screens: the local settings file, and the main file where a
// till on its own desktop file keeps it (the program folder, the default
// name). The start takes each session when it opens that very file with
// that key; otherwise it opens as ever. Only when the files and the key's
// machine setting are there already: nothing is created or written ahead.
void AbreAntesBasesEscritorio(App &app);

// Every row of table ParametrosLocales, for the reading loop.
db::Recordset LeeTablaParametrosLocales(App &app);

// Once per machine (registry marker UltimaActualizacion "2"), adds
// each built-in key the file lacks with its default and description, and
// deletes the obsolete keys. Never throws; a failure ends it (day-log line)
// without writing the marker, so the next start tries again.
void CargaParametrosLocalesDefecto(App &app);

// Hands every row to its key's handler (TrataParametroLocal),
// showing "<Codigo> = <Valor>" as the status text. Throws at the first row
// whose value its key cannot take; the later rows are not read.
void RecorreParametrosLocales(App &app, db::Recordset &rs);

// The handler of one row: the key is upper-cased (not trimmed) and matched
// exactly; an unknown or Null key does nothing. Sets the terminal settings
// (the Ajustes* structs and, for ES_TIENDA, ParametrosPantallaVentas) and the markers.
void TrataParametroLocal(App &app, const QVariant &codigo, const QVariant &valor);

// After the loop, adds the keys the file lacks (with the width
// questions when PUERTOTICKET_W is missing), opens the wristband reader's
// port when one is set, and sets the derived settings. A key that already
// has a row is never added twice.
void AnadeParametrosLocalesFaltantes(App &app);

// The day-log line "Parametros globales"; the main database follows.
void TerminaParametrosLocales(App &app);

// The steps above in order; throws at the first failure.
void CargaParametrosLocales(App &app);

// Adds RUTA_SERVIDOR_SQL ("127.0.0.1") and deletes the three obsolete MySQL
// keys; each step passes over its own failure.
void MeteMysql(App &app);

// Shows "Intentando compactar ..." and clears it again (the lock check and
// the start-up compaction do no work in this system).
void IntentaCompactar(App &app);

} // namespace tpv
