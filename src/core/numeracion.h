#pragma once

#include <QString>
#include <QVariant>
#include <functional>

namespace tpv {

class App;

// Document counters (table ContadorDocumentos) and the numbering lock.
//
// Counter codes: type letter + series ("TA", "FA", "AA", "XT"), "Z"/"X" +
// till number for the closings, "PD" for customer orders, and "BL", the
// numbering lock every till sees: 0 when free, else the number of the till
// taking a number. The lock is taken and freed with conditional statements,
// and a counter is advanced in one atomic step, so two tills never get the
// same number even when one of them takes over a stale lock.
struct EstadoNumeracion {
    // Pause after the "Espere por favor ..." notice while another till
    // holds the lock.
    int EsperaBloqueoMs = 10;
    // What the till does between two looks at a held lock; empty: the timed
    // notice and EsperaBloqueoMs. Tests replace it to interleave two tills.
    std::function<void(App &)> EsperaBloqueo;
};

// Reads of a lock held by the same till after which it is taken as stale.
inline constexpr int kLecturasBloqueoAtascado = 7;

// The document number text: type letter + series + number padded to 13
// digits ("T", "A", 123 -> "TA0000000000123").
QString ComponeNumeroDocumento(const QString &tipo, const QString &serie, const QString &numero);

// The kind code that DameSiguienteNumeroDocumento takes for a type letter
// (F "0", T "1", A "2", X "5"); empty for any other letter.
QString CodigoTipoDocumento(const QString &tipo);

// The till number written into the lock row (CajaDefecto; -1 when it is not
// a number above 0, so a misconfigured till never writes "free").
int NumeroCajaBloqueo(App &app);

// Takes the numbering lock for this till, waiting while another till holds
// it; a lock that stays with the same holder over kLecturasBloqueoAtascado
// reads is taken over. Throws db::DbError.
void TomaBloqueoNumeracion(App &app);
// Frees the lock when this till holds it; true when it did.
bool LiberaBloqueoNumeracion(App &app);
// Advances the counter of the code by one in a single atomic step and
// returns the new value; a missing counter starts at 0. Throws db::DbError.
qlonglong AvanzaContadorDocumentos(App &app, const QString &codigo);

// Makes sure the T, F, A, Z and X counters of this till exist, then its row
// of table Cajas. Failures are shown and the next counter is tried.
void CreaContadoresCaja(App &app);
// Makes sure this till has a row in table Cajas ("TPV" + till number).
void CreaCajaTerminal(App &app);
// T, F and A counters of SerieTerminal and of every service place's series.
// Throws db::DbError.
void CreaContadoresSeriesLugares(App &app);
// T, F and A counters of one series. Throws db::DbError.
void CreaContadoresSerie(App &app, const QString &serie);

// Stores a number as the counter's last number (never lowering it, so a
// number is never handed out twice), mirrors it into the emergency database
// and frees the lock. Failures go to the day log followed by
// "GrabaSiguienteCodigo"; the remaining steps are then skipped.
void GrabaSiguienteCodigo(App &app, const QVariant &numero, const QString &codigo);
// Mirrors a counter into the emergency database while ConEmergenciasServidor
// is on; a failure is logged and switches the mirroring off.
void GrabaCodigoEmergencias(App &app, const QVariant &numero, const QString &codigo);

// True when VentasSinZeta holds the document tipo + serie + number.
bool ExisteDocumentoSinZeta(App &app, const QString &numero, const QString &serie, const QString &tipo);
// More than 12 characters, no digit in the first two, and a number other
// than 0 from the third on.
bool EsNumeroDocumentoValido(const QString &documento);
// A valid document text of that type and series not yet in VentasSinZeta.
// `numero` is a number or a whole document text; each collision takes and
// stores a further number and logs "Colision <given>-><new>". tipo is T, F,
// A or X. Throws db::DbError.
QString CompruebaDocumentoLibre(App &app, const QString &numero, const QString &serie, const QString &tipo);

// Frees the lock whoever holds it (the Z closings). Throws db::DbError.
void ReiniciaContadorBloqueo(App &app);
// Sets the customer-order counter "PD" back to 0; failures are ignored.
void ReiniciaContadorPedidos(App &app);

// The 13-digit EAN-13 text of a document: kind digit (T 0, F 1, A 2), the
// character code of the series' first character, the number padded to 9
// digits and the check digit. `numero` is rewritten as the plain number.
// Empty when no EAN-13 can be made (another type letter, a number over 9
// digits, a series whose code has three digits); a number over 9 digits is
// also told to the user.
QString DameCodigoBarrasDocumento(App &app, const QString &tipo, const QString &serie, QString &numero);

} // namespace tpv
