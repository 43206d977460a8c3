#pragma once

#include <QString>

namespace tpv {

class App;

// The SQL script folders of the program folder and the database updater
// programs that may take them over.

// The main database holds a stored procedure or function of that name
// (ExisteProcedimientoAlmacenado, ExisteFuncionSql). Always false on the
// desktop database; false on error.
bool DameProcedimientosAlmacenados(App &app, const QString &nombre);

// The main database holds a type, function, view or stored procedure of
// that name (any letter case, in the database's own schema). False on the
// desktop database, which keeps no stored objects; a failure of the query
// reaches the caller as db::DbError.
bool ExisteTipoSql(App &app, const QString &nombre);
bool ExisteFuncionSql(App &app, const QString &nombre);
bool ExisteVistaSql(App &app, const QString &nombre);
bool ExisteProcedimientoAlmacenado(App &app, const QString &nombre);

// "servidor/databaseupdater/databaseupdater.exe" exists in the program folder.
bool ExisteActualizadorBaseDatos(App &app);

// The web-menu updater ("CARTAWEB/servidor/databaseupdater/databaseupdater.exe")
// is installed and "sql_script/procedure" holds at least one file: the
// updater is to run the scripts. Runs nothing; false on any error.
bool EjecutaScriptsActualizador(App &app);

// Runs the script files of one kind on Connection1, in name order: 1 the
// folder "sql_script/TYPES", 2 "functions", 4 "View", 5 "Procedure", 0 and 3
// the files directly in "sql_script" (stored procedures). The folders are
// made when missing. On the server the object named as the file (its base
// name) is dropped first when it exists (logged " Borrado proc <name>",
// " Borrado type", " Borrado funcion", " Borrado VISTA"; a view script is
// first logged "Existe vista <name>");
// the drop and the script run in one transaction on Connection1 (the till's
// own login), so a script that fails leaves the old object in place. A file
// that ran is deleted, one that failed is kept and logged "Fallo al añadir
// <file>". The screen is painted before each file, and the pointer is the
// default arrow once the run ends. Never throws.
void EjecutaScriptsSql(App &app, short tipo);

} // namespace tpv
