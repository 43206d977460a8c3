#pragma once

#include <QString>

namespace tpv {

class App;
class DataConnection;

// Probes that tell whether a table or a desktop database file can be used.
// They never throw: any failure is an answer of false.
//
// Table names are the program's own; a name that is not made of letters,
// digits and '_' is refused (false) and never reaches the database.

// The table exists in the main database (Connection1), in any letter case;
// false on any error, including a closed connection.
bool ExisteTabla(App &app, const QString &tabla);

// The same question for the emergency database (Connection4). Table names
// may be table numbers (the open-table line tables of the desktop file).
bool ExisteTablaEmergencias(App &app, const QString &tabla);

// True at once on the server. For a desktop file: false when it does not
// exist; true when it opens with the installation's database password (a
// trial open on Connection4, closed again). When it exists and does not
// open, the notice "La base de datos <path> esta dañada y no se puede
// recuperar" and false. Connection4 is left closed and pointing at the file.
bool CompruebaBaseDatosMdb(App &app, const QString &ruta);
// The same probe that keeps what it opened: on success `conexion` (closed
// before, when open) is left open on the file with
// CadenaConexionBaseDatos(ruta), so the file is opened once; on failure the
// same notice and `conexion` is left closed. Connection4 is not touched.
bool AbreBaseDatosMdbEn(App &app, const QString &ruta, DataConnection &conexion);

// Whether every character is an ASCII letter, an ASCII digit or '_'.
bool SoloCaracteresIdentificador(const QString &nombre);

// Letters, digits and '_' only: a name that may be built into SQL text.
bool EsNombreTablaValido(const QString &nombre);

} // namespace tpv
