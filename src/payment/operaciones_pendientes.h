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
// Adds a note to the reason of a pending operation (a late answer, say).
void AnotaMotivoPendiente(App &app, qint64 id, const QString &motivo);

} // namespace tpv
