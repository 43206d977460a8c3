#pragma once

#include <QString>

namespace tpv {

class App;

// Maintenance of the main database on either engine. Standing for the
// server's own operations: the shrink is VACUUM (PostgreSQL and SQLite);
// the restore takes back a backup the program made (a pg_dump archive on
// the server, a copy of the desktop file on the desktop engine).

// Gives the free space of the database on Connection1 back to the system.
// The name is the connection's own database. Throws db::DbError.
void CompactaBaseSqlPrincipal(App &app, const QString &nombre);

// Restores `base` from the backup `fichero`: on the server, the database of
// that name on Connection1's server from a pg_dump archive, in one
// transaction; on the desktop engine, the file `base` (a path) from a copy
// made of it, keyed with the installation's password. True when done; a
// failure is shown ("Error al restaurar datos") and answers false, the
// database left as it was.
bool RestauraBaseDatos(App &app, const QString &fichero, const QString &base);

} // namespace tpv
