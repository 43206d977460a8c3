#pragma once

#include "platform/recordset.h"

#include <QString>

namespace tpv {

class App;

// Connection state of the data layer. Reached through app.state<EstadoConexiones>().
struct EstadoConexiones {
    QString CadenaConexionPrincipal;    // last string given to ReabreConexionPrincipal
    QString CadenaConexionEmergencias;  // last string given to ReabreConexionEmergencias
    QString PuertoSql;                  // server port, set by LeePuertoSql
    // Instance suffix ("\SQLEXPRESS"), set by LeeInstanciaSql. Kept for the
    // settings file's sake: a PostgreSQL server has no instances and the
    // connection string drops a "\instance" suffix of the host.
    QString InstanciaSql;
    QString RutaBaseHotel;              // first hotel database opened; empty until then
};

// The connection string of a desktop database file, with the installation's
// desktop password (AjustesConexion::ClaveBasesDatos):
// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<path>; Jet OLEDB:DataBase Password=<password>".
// A value holding ';' or '"' is quoted, so a path or password can never add
// keys of its own. Windows '\' separators in the path become '/'.
QString CadenaConexionBaseDatos(App &app, const QString &ruta);
// The same with the password given, for work off the UI thread.
QString CadenaConexionBaseDatos(const QString &ruta, const QString &clave);

// Leaves Connection1 freshly opened on the string (empty: the remembered
// one; a non-empty string is remembered). Whatever the state before, it ends
// open on the string or, when the database cannot be reached, closed.
// Never throws; callers that must know test the connection afterwards.
void ReabreConexionPrincipal(App &app, const QString &cadena);
// The same on Connection7 with CadenaConexionEmergencias.
void ReabreConexionEmergencias(App &app, const QString &cadena);
// Closes Connection1; never throws (already closed is fine).
void CierraConexionPrincipal(App &app);
// Closes connection `numero` (1..7) when it is open; errors reach the caller.
void CierraConexionAbierta(App &app, int numero);
// Connection `numero` closed when it is open; true when it was (and is
// now closed), so that the caller can open it again with ReabreConexion.
bool CierraConexionSiAbierta(App &app, int numero);
// Connection `numero` opened again with the text it had.
void ReabreConexion(App &app, int numero);
// ReabreConexionPrincipal with the remembered string.
void ReabreConexionRecordada(App &app);

// Opens the hotel database file on Connection3 (closing it first); the first
// path ever opened is kept in RutaBaseHotel. Shows the busy cursor while it
// opens. Throws db::DbError when the file cannot be opened.
void AbreBaseDatosMdb(App &app, const QString &ruta);
// Closes Connection3 when it is open.
void CierraBaseDatosMdb(App &app);

// Runs SQL text on Connection1 and returns its whole result (a closed
// recordset for a statement that returns no rows). The text runs as given:
// callers translate it for the dialect first. Throws db::DbError.
db::Recordset EjecutaConsulta(App &app, const QString &sql);
// Runs SQL text on Connection1 when it is not empty; any error is ignored.
// Inside an open transaction a failing statement leaves the transaction
// usable on both engines.
void EjecutaSentencia(App &app, const QString &sql);

// The first line of a text file, or the default when the file is missing,
// unreadable or its first line is empty. '\' separators become '/'.
QString LeePrimeraLineaFichero(const QString &ruta, const QString &defecto);
// PuertoSql: the first line of "SQL_PUERTO_ventas.DAT" in the program folder,
// in capitals, or "5432" (the PostgreSQL port) when missing or empty.
void LeePuertoSql(App &app);
// InstanciaSql: "\" + the first line of "SQL_INSTANCIA_ventas.DAT" in the
// program folder in capitals (default "SQLEXPRESS"); a missing file is
// created holding "SQLEXPRESS".
void LeeInstanciaSql(App &app);
// True when the path is "LOCAL" (any letter case) or an existing folder.
bool ExisteCarpetaDatos(const QString &ruta);
// The name of the file found at the path (the last part may hold '*' and
// '?'), empty when there is none. Letter case is not significant, as on the
// disks the settings were written for.
QString DameDirFichero(const QString &ruta);
// The desktop database file NombreBase in the folder ("LOCAL": the program
// folder) as it stands on the disk, found without regard to letter case;
// empty when it is not there.
QString FicheroBaseDatosEn(App &app, const QString &carpeta);
// Whether the desktop database file (RutaServidorDatos or the program folder
// for "LOCAL", else RutaSecundaria, followed by NombreBase) can be found.
// Always false on the server.
bool ExisteFicheroBaseDatos(App &app);

} // namespace tpv
