#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace tpv {

class App;

// Payment operations whose outcome is not known (table
// OperacionesPendientesPago): the request reached the card terminal or the
// cash machine and no complete answer came back. While one is pending, no
// new card or cash payment of its sale goes ahead; the operator confirms
// what the peer did, or a reversal is sent.

inline constexpr const char *kPendienteTarjeta = "TARJETA";
inline constexpr const char *kPendienteCajon = "CAJON";
// The refund of an annulment or a partial refund, written before any money
// goes back (operation "T" card, "E" cash machine; the reference and the
// sale are the document taken back). Resolution: empty while planned,
// "DEVUELTA" once paid back, "ANOTADA" once the rectifying document is
// stored too, "NO DEVUELTA" when nothing was paid back, "A MANO" when the
// refund is stored and the machine did not pay it: the drawer did by hand.
inline constexpr const char *kPendienteDevolucion = "DEVOLUCION";

struct OperacionPendientePago {
    qint64 Id = 0;
    QString Dispositivo;  // kPendienteTarjeta or kPendienteCajon
    QString Operacion;    // "V" sale, "D" refund; the machine's command letter otherwise
    QString Referencia;   // reference or exchange key sent to the peer
    QString Mesa;         // the sale it belongs to
    qint64 Centimos = 0;
    QString Momento;      // "yyyy-MM-dd HH:mm:ss"
    QString Caja;
    QString Motivo;
    // What the peer answered instead, when it reported another operation,
    // terminal or amount than the one asked (no amount: nothing reported).
    QString OperacionRespuesta;
    QString TerminalRespuesta;
    std::optional<qint64> CentimosRespuesta;
    QString Resolucion;  // empty while pending
};

// Records one with this till and the clock's time; its id is set. Raises
// database errors.
void AnotaOperacionPendiente(App &app, OperacionPendientePago &op);
// The still pending payments and refunds of a sale, oldest first.
std::vector<OperacionPendientePago> OperacionesPendientesMesa(App &app, const QString &mesa);
// The still pending cash-machine operations of every till, oldest first.
std::vector<OperacionPendientePago> OperacionesPendientesCajon(App &app);
// The still pending one of a device and reference, if any.
std::optional<OperacionPendientePago> OperacionPendienteReferencia(App &app, const QString &dispositivo,
                                                                   const QString &referencia);
// Closes a pending operation with its resolution ("APROBADA", "NO COBRADA",
// "DEVUELTA"); true only for the call that closed it, so a resolution is
// acted on once even when two tills try.
bool ResuelveOperacionPendiente(App &app, qint64 id, const QString &resolucion);
// The newest row of a cash-machine command (letter and key), whatever its
// resolution; nothing when the till never recorded one.
std::optional<OperacionPendientePago> UltimaOperacionCajon(App &app, const QString &letra, const QString &clave);
// A withdrawn command ("RETIRADA") that the machine acted on after all: it
// is pending again, with what the machine reported, for the operator.
void ReabreOperacionRetirada(App &app, qint64 id, const QString &motivo, std::optional<qint64> centimosRespuesta);

// Writes the planned refund of `documento` by that means ("T" or "E");
// its id. Raises database errors: then nothing may be paid back.
qint64 AnotaDevolucionPlaneada(App &app, const QString &medio, const QString &documento, qint64 centimos);
// A refund paid back whose rectifying document is stored: "ANOTADA", with
// the document's code in its reason.
void CompletaDevolucionPlaneada(App &app, qint64 id, const QString &rectificativo);
// Planned refunds of this till paid back without their rectifying document
// ("DEVUELTA"), paid by hand ("A MANO"), or left planned (an interrupted
// run), oldest first: the
// operator sees them at the X and the Z.
std::vector<OperacionPendientePago> DevolucionesSinDocumento(App &app);
// Adds a note to the reason of a pending operation (a late answer, say).
void AnotaMotivoPendiente(App &app, qint64 id, const QString &motivo);
// A late complete answer of the cash machine: the note, and the amount the
// machine reported it kept, so that the operation is settled without asking
// the operator what the machine itself confirmed.
void AnotaRespuestaTardiaCajon(App &app, qint64 id, const QString &motivo, qint64 centimosRespuesta);

} // namespace tpv
