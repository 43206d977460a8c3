#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tpv {

class App;

// The file exchange with the cash machine's control program. The till drops
// a command file (letter + key + ".txt") into the exchange folder
// (CajonRuta) and the control program answers with letter + key + ".OK" or
// ".KO" in the answer folder (CajonRutaResult, CajonRuta when empty).
// Handled files are moved into "seg_CAJON" (or "seg_tarjetas",
// "seg_Zapper") of the program folder.

// The two folders as local paths, each ending with '/'; empty when unset.
QString CarpetaEnvioCajon(App &app);
QString CarpetaRespuestaCajon(App &app);

// A key names one file of the exchange folder: it may hold blanks and
// brackets, never a path separator nor be "." or "..".
bool EsClaveCajonValida(const QString &clave);

// Paths of a command's files: letter + key + ending (".txt" in the exchange
// folder, ".OK"/".KO" in the answer folder). Empty for an invalid key.
QString RutaComandoCajon(App &app, const QString &letra, const QString &clave);
QString RutaRespuestaCajon(App &app, const QString &letra, const QString &clave, const QString &final);

// Creates every missing folder level of the path; a failure is logged
// ("Número de error: ...") and the caller carries on.
void CreaRutaCarpetas(App &app, const QString &ruta);
void AseguraRutaCarpetas(App &app, const QString &ruta);

// Writes a file for a peer whole: under a name the peer ignores ("~" +
// name + ".tmp" in the same folder), then renamed to its name. Refuses
// (false, `error` says why) when a file of that name exists.
bool EscribeFicheroCompletoCajon(const QString &ruta, const QByteArray &datos, QString *error = nullptr);

// Writes the command's lines (each ended by CR LF, 8-bit text) as one whole
// command file. Makes the exchange folder first unless told not to. Throws
// ErrorPrograma when the key is invalid, the file cannot be written, or a
// command of that name is still waiting to be taken (never written over).
void EscribeComandoCajon(App &app, const QString &letra, const QString &clave, const QStringList &lineas,
                         bool aseguraCarpeta = true);

// Temporary lock "bloqueo_cg.blc" in the exchange folder while a payment
// command is written; machine types "3" to "7" only. Never throws.
void BloqueTemporalCajon(App &app, bool poner);
// A "*.blc" file stands in the answer folder: the machine is busy.
bool HayBloqueoCajon(App &app);

// The pause of a wait loop: the time passes with the busy pointer while
// window events keep running.
void EsperaCajon(App &app, int milisegundos);

// Deletes a file, ignoring every error.
void BorraFicheroCajon(const QString &ruta);
// Withdraws a command the machine has not taken by moving it into seg_CAJON
// in one step, so it is either withdrawn or already taken; true when it was
// withdrawn.
bool RetiraComandoCajon(App &app, const QString &ruta);
// First line of a text file without its line end; empty when unreadable.
// ok, when given, tells whether the file could be read.
QString LeePrimeraLineaCajon(const QString &ruta, bool *ok = nullptr);

// An answer file is read only once complete: its first line ended by its
// line end.
enum class EstadoRespuestaCajon { NoEsta, Incompleta, Completa };
EstadoRespuestaCajon LeeRespuestaCompletaCajon(const QString &ruta, QString &linea);

// A cents field of an answer: a whole number of at most ten digits, a sign
// only when `conSigno`; nothing for anything else ("1e400", "-300",
// "12,5", "1.500", blanks inside).
std::optional<qint64> CentimosCajonEstrictos(const QString &texto, bool conSigno = false);

// Moves the named file of the folder into seg_CAJON; GuardaCopiaCajon first
// records an accepted sale answer ("V" + key + ".OK") as a document paid
// through the machine. Errors are ignored.
void GuardaCopiaCajon(App &app, const QString &nombre, const QString &carpeta);
void ArchivaFicheroCajon(App &app, const QString &nombre, const QString &carpeta);
void GuardaCopiaTarjetas(App &app, const QString &nombre, const QString &carpeta);
void GuardaCopiaZapper(App &app, const QString &nombre, const QString &carpeta);
// Moves a file between two folders under the same name; errors ignored.
void RenombraFichero(const QString &nombre, const QString &origen, const QString &destino);

// Moves every file of the folder into seg_CAJON with GuardaCopiaCajon;
// with `recientesMs`, a file written less than that long ago stays (an
// answer a payment may still be waiting for).
void VaciaCarpetaCajon(App &app, const QString &carpeta, int recientesMs = 0);

} // namespace tpv
