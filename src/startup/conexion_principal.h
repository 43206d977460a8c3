#pragma once

#include "core/error_programa.h"
#include "platform/recordset.h"

#include <QString>
#include <exception>

namespace tpv {

class App;

// Choosing and opening the main database at start-up (Connection1): the
// PostgreSQL server or the desktop database file on this machine, in a
// network folder or in the secondary folder, with the fallbacks to the
// emergency and offline databases; then the start-up tasks on the open
// database; and the one error handler of IniciaParametrosLocales.

// The server login (installation settings "UsuarioServidor" and
// "ClaveServidorSql"; there is no built-in login). Empty: libpq's own
// defaults (PGUSER, PGPASSWORD, ~/.pgpass). Never logged nor shown.
// How many articles and tables the main database holds (columns articulos,
// mesas). Throws db::DbError.
db::Recordset CuentaArticulosYMesas(App &app);

QString UsuarioServidor(App &app);
QString ClaveServidorSql(App &app);
// Host of this computer's own server, which keeps the offline database
// (installation setting "ServidorOffline"); empty: the local server.
QString ServidorOffline(App &app);
// Name of the offline database there (installation setting
// "NombreBaseOffline"); empty: "emergencias".
QString NombreBaseOffline(App &app);

// How the link to the server is protected: installation setting
// "ModoSslServidor" (libpq's sslmode). Default "prefer"; "require" refuses
// a link without TLS, "verify-full" also checks the server's certificate
// and name. An unknown value is taken as "verify-full" (and logged).
QString ModoSslServidor(App &app);

// The server as messages name it: its host (and port), without the
// instance part of an old-style server name.
QString ServidorVisible(App &app, const QString &servidor);

// Connection string of a database on the server: host (with ",port" or a
// "\instance" the parser understands) from `servidor`, port PuertoSql,
// database `base`, the server login and ModoSslServidor.
QString CadenaConexionServidor(App &app, const QString &servidor, const QString &base);
// Connection string of the offline database on this computer's server
// (NombreBaseOffline unless `base` is given).
QString CadenaConexionOffline(App &app, const QString &base = {});

// A plain file (or server database) name: not empty, no folder separator,
// drive, NUL, "." or "..".
bool EsNombreBaseSimple(const QString &nombre);

// The desktop database path: RutaServidorDatos + NombreBase, or the program
// folder + "/" + NombreBase when RutaServidorDatos is "LOCAL".
QString RutaBaseEscritorio(App &app);

// Algorithm of the choice of dialect: EsSqlServer from ServidorSql and
// NombreBase (upper-cased in place when a server is named).
void EligeDialectoBase(App &app);

// With the main connection open on the server (not offline): a database
// that is not one of this program (no table of ours, or a core table of
// another shape), or one a newer program upgraded (its VERSION_ACTUALIZA
// above this program's schema version), is refused with one message, the
// connection closed and FinPrograma thrown, before any loader reads it.
void RechazaBaseServidorAjena(App &app);

// The main desktop file the local settings name, probed before the start
// writes anything: one that is there and does not open (or holds another
// program's data, or a newer version) is told once and the start ends
// (FinPrograma) with every file as it was. Reads the local settings file
// without writing to it; the connection settings are left as they were.
void SondaFicheroPrincipal(App &app);

// Finds and opens the main database (with the emergency preparation and
// fallbacks) and runs the start-up tasks on it, up to the devices. Throws
// FinPrograma where the program ends; other errors reach the caller.
void AbreBasePrincipal(App &app);

// The start-up tasks on the open database, in their order; the error
// handler takes each as one step.
void CreaTablasEquiposRed(App &app);      // desktop file: EquiposRed, EquiposRedOnline when missing
void NormalizaBaseServidor(App &app);     // server: CompruebaNormalizacion
void LeeParametrosGlobalesInicio(App &app);  // "Leer Parametros globales", global parameters, cash movement types
void AjustaParametrosDerivados(App &app); // CCTV, shop mode, daily stock, scale, SIGUI_PLATOSOFFICE, print groups
// All of them, after the offline link (EnlazaBaseOffline).
void TareasBaseAbierta(App &app);

// The shutdown hand-over: the shutdown screen FrmApagar, shown modally with
// NoCopia set (no backup). Should the screen come back, the start-up goes on.
void EntregaApagado(App &app);

// What the error handler decided.
enum class AccionError {
    Reanudar,  // go on with the step after the failed one
    Volver,    // IniciaParametrosLocales returns
};

// Error numbers the handler tells apart, as the till's provider gave them.
inline constexpr long kErrorProveedor = -2147467259;      // unspecified provider failure
inline constexpr long kErrorUnidadRedPerdida = -2147220992;
inline constexpr long kErrorServidorDatos = 52;
inline constexpr long kErrorTablaNoExiste = -2147217865;
inline constexpr long kErrorConexionCerrada = 3709;     // the connection is closed

// The number of an error as the handler sees it: a database that cannot be
// reached or opened is the unspecified provider failure; a statement on a
// closed Connection is kErrorConexionCerrada; an ErrorPrograma keeps its own
// number; anything else is a general failure (0).
long NumeroError(const std::exception &error);


// The error handler of IniciaParametrosLocales: the system message box
// "<description>. <step text>", then by the error number the lost hotel
// folder, the defective database (emergency file), the lost network drive
// (secondary folder), the unreachable data server, or the general failure
// notice. Throws FinPrograma where the program ends.
AccionError ManejaErrorInicio(App &app, long numero, const QString &descripcion);

} // namespace tpv
