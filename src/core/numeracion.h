#pragma once

#include "platform/db_error.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace tpv {

class App;

// Document counters (table ContadorDocumentos) and the numbering lock.
//
// Counter codes: type letter + series ("TA", "FA", "AA", "XT"), "Z"/"X" +
// till number for the closings, "PD" for customer orders, and "BL", the
// numbering lock every till sees: 0 when free, else the number of the till
// that holds it.
//
// A number is taken with one atomic statement on its own counter, so two
// tills never get the same number and tills of different series never wait
// for each other. The shared lock is taken only under certified invoicing,
// where the issue order of a series must follow its chain; it is taken and
// freed with conditional statements, and on the server the tills waiting
// for it queue in the database, so they are served in the order they came.
struct EstadoNumeracion {
    // Pause between two looks at a lock held by another till during the
    // first second of a wait; the pauses grow up to this from 1 ms.
    int EsperaBloqueoMs = 20;
    // What the till does between two looks at a held lock; empty: a quiet
    // wait of up to a second that ends as soon as the lock changes hands,
    // then the timed notice "Espere por favor ..." (about one second) for
    // every further round. Tests replace it to interleave two tills.
    std::function<void(App &)> EsperaBloqueo;
    // Asked when the lock has stayed with the same holder (the till number
    // given) for kLecturasBloqueoAtascado rounds: true keeps waiting. Empty:
    // the operator is asked. Tests and benchmarks that number from threads
    // other than the screen's answer it themselves.
    std::function<bool(App &, qlonglong)> SigueEsperandoBloqueo;
};

// Rounds (about a second each) that a lock may stay with the same holder
// before the operator is asked whether to keep waiting. The lock is never
// taken over: only its holder frees it (or the Z closing, which resets it).
inline constexpr int kLecturasBloqueoAtascado = 7;

// The numbering lock stays with another till and the operator stopped
// waiting: no number was taken.
class NumeracionBloqueada : public db::DbError
{
public:
    explicit NumeracionBloqueada(qlonglong caja)
        : db::DbError(db::ErrorKind::Conflict,
                      QStringLiteral("La numeración de documentos está bloqueada por la caja %1").arg(caja))
    {
    }
};

// Collisions CompruebaDocumentoLibre resolves before it gives up.
inline constexpr int kIntentosDocumentoLibre = 100;

// The document number text: type letter + series + number padded to 13
// digits ("T", "A", 123 -> "TA0000000000123").
QString ComponeNumeroDocumento(const QString &tipo, const QString &serie, const QString &numero);

// The kind code that DameSiguienteNumeroDocumento takes for a type letter
// (F "0", T "1", A "2", X "5", N "6"); empty for any other letter.
QString CodigoTipoDocumento(const QString &tipo);

// The till number written into the lock row (CajaDefecto; -1 when it is not
// a number above 0, so a misconfigured till never writes "free").
int NumeroCajaBloqueo(App &app);

// A series as documents carry it: exactly one letter.
bool EsSerieDocumentoValida(const QString &serie);

// Takes the numbering lock for this till (at once when this till already
// holds it, as after a restart), waiting while another till holds it; when
// it stays with the same holder over kLecturasBloqueoAtascado rounds the
// operator is asked "¿Seguir esperando?", and a no throws
// NumeracionBloqueada. A wait shorter than a second shows nothing. Throws
// db::DbError.
void TomaBloqueoNumeracion(App &app);
// Frees the lock when this till holds it; true when it did.
bool LiberaBloqueoNumeracion(App &app);
// Advances the counter of the code by one in a single atomic step and
// returns the new value; a missing counter starts at 0. Throws db::DbError.
qlonglong AvanzaContadorDocumentos(App &app, const QString &codigo);
// The same on the server, in one statement that also tells whether the
// document prefijo + the number padded to 13 digits is already in
// VentasSinZeta. Empty on the desktop engine, where the caller takes the
// number with AvanzaContadorDocumentos and checks it apart. Throws
// db::DbError.
struct NumeroContador {
    qlonglong numero = 0;
    bool ocupado = false;
};
std::optional<NumeroContador> AvanzaContadorDocumentosLibre(App &app, const QString &codigo, const QString &prefijo);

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
// number is never handed out twice) and frees the lock when this till holds
// it, in one statement, then mirrors the number into the emergency
// database. Failures go to the day log followed by "GrabaSiguienteCodigo";
// the remaining steps are then skipped (a failed store keeps the lock).
void GrabaSiguienteCodigo(App &app, const QVariant &numero, const QString &codigo);
// Mirrors a counter into the emergency database while ContadoresOfflineActivos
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
// A or X. A series that is not one letter (no valid text can be made with
// it) and an unknown type are refused before any number is taken; after
// kIntentosDocumentoLibre collisions it gives up. Each of these throws
// db::DbError.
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
