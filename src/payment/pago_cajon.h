#pragma once

#include "core/totales_documento.h"

#include <QString>

#include <functional>
#include <optional>

namespace tpv {

class App;

// A payment collected by the automatic cash machine: the command V + key +
// ".txt" with the amount in cents and CajonBackground, answered by ".OK"
// (paid) or ".KO" (refused). The answer's delivered and change amounts are
// left in ImporteEntregadoCajon / ImporteCambioCajon and, for the printed
// document, EntregadoDocumento / CambioDocumento.

// Collects a sale through the waiting screen; true when paid (or nothing to
// collect: an amount that rounds to 0 sends nothing). False leaves the sale
// unpaid: a refusal, the operator's cancellation before the machine took
// the command, an error, or an unknown outcome (no complete valid answer
// within TiemposCajon::LimitePago of the machine taking the command), which
// is kept as a pending operation of the sale and told to the operator.
bool CobraVentaCajon(App &app, const QString &importe, const QString &clave);
// Writes the payment and waits for its answer; true only for ".OK". Ends as
// false when the operator cancels (CancelaPagoCajon).
bool crearFicheroPagoCashDroVerifica(App &app, const QString &importe, const QString &clave);
// Writes the payment without waiting and records the key in the
// handled-payments log; the answer is registered when the answer folder is
// flushed. True unless writing failed.
bool CrearFicheroPagoCashDro(App &app, const QString &importe, QString clave);
// The order payment: it waits for the answer, at the till that serves the
// machine as at any other, books the collection from it and leaves "SI" or
// "NO" in EstadoCobroPedidos. Once the machine
// has taken the command, no valid answer within TiemposCajon::LimitePago
// leaves "DESCONOCIDO" and a pending operation; before that the operator may
// give up and the command is withdrawn ("NO"). `enviado`, when given, is
// told once the command is written, before the wait for the answer.
bool CrearFicheroPagoPedidosCashDro(App &app, const QString &importe, const QString &clave,
                                    const std::function<void()> &enviado = {});
// One tick of the sales screen's tariff timer: on every 62nd, at the till
// that serves the machine, the answers lying in its answer folder are
// looked at (AtiendeRespuestasTardiasCajon) and the folder is flushed
// (VaciaCarpetaCajon), but for answers recent enough that a payment may
// still be waiting for them.
void TickCarpetaCajon(App &app);
// Closes the waiting screen if it is open.
void CierraEsperaCajon(App &app);

// A sale answer is complete: its line ended by its line end (types "2" to
// "9"), a whole well-formed document (type "1").
bool RespuestaVentaCompletaCajon(App &app, const QString &ruta);
// Reads a complete sale answer and books what it reports (extra funds,
// change paid by hand). False for a protocol error: the answer cannot be
// read as whole cents, nothing is booked. A booking that fails is reported
// to the operator and kept for retry (ReintentaDescuadresPendientes); the
// payment stays paid.
bool RegistraRespuestaPagoCajon(App &app, const QString &ruta, const QString &clave);
// Reads the answer line of types "2" to "9" ("#delivered#change#delivered2#
// change2", whole cents, and optionally "#+MASFONDOS" with signed cents)
// and shows it; returns the extra funds in cents. The collection itself is
// recorded by the sale closing with the stored document. A line that is not
// whole cents is logged and gives nothing, leaving the document's delivered
// and change empty.
std::optional<Centimos> LeeRespuestaPagoCajon(App &app, const QString &ruta, const QString &clave);
// Books the imbalances whose booking failed earlier, each exactly once: a
// file is claimed before it is booked and an imbalance already in MovCaja
// is not booked again.
void ReintentaDescuadresPendientes(App &app);
// The late answers of payments left pending (any till's): a refusal closes
// the pending operation, an approval is noted on it for the operator and
// its file archived; an answer that cannot be read stays for the next look.
void AtiendeRespuestasTardiasCajon(App &app);

// The payment command's first line: the amount in cents (12,50 gives 1250).
QString CentimosCajon(Centimos importe);

} // namespace tpv
