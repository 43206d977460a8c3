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

// Why a desktop database file that exists does not open, told from the
// file alone without writing to it: no right to read and write it (or its
// folder), a write lock another process holds, not a file of this program
// (a plain SQLite header, shorter than a page, or bytes far from the random
// look of the till's encrypted files), else damaged (which includes a file
// encrypted with another installation's key). Without a key (`cifrado`
// false) only a file without the SQLite header is another program's. The
// lock is looked at when `miraBloqueo`: a till writing to a shared file holds
// one for a moment, so it only tells after an open that waited and failed.
enum class FalloFicheroBase { Ninguno, SinPermiso, OtroPrograma, Bloqueado, Danado };
FalloFicheroBase DiagnosticaFicheroBase(const QString &ruta, bool cifrado, bool miraBloqueo = true);
// What the file alone shows before any key is tried, whatever the
// installation's key: no permission, or another program's (not SQLite at
// all); else Ninguno. A missing file is Ninguno.
FalloFicheroBase FalloEvidenteFicheroBase(const QString &ruta);
// The one message for it, in Spanish, with what to do.
QString TextoFalloFicheroBase(FalloFicheroBase fallo, const QString &ruta);

// True at once on the server. For a desktop file: false when it does not
// exist; true when it opens with the installation's database password (a
// trial open on Connection4, closed again). When it exists and does not
// open, the notice of DiagnosticaFicheroBase's reason (TextoFalloFicheroBase)
// and false. Connection4 is left closed and pointing at the file.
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
