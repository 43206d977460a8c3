#pragma once

#include <QString>

namespace tpv {

class App;

// A payment collected by the automatic cash machine: the command V + key +
// ".txt" with the amount in cents and CajonBackground, answered by ".OK"
// (paid) or ".KO" (refused). The answer's delivered and change amounts are
// left in ImporteEntregadoCajon / ImporteCambioCajon and, for the printed
// document, EntregadoDocumento / CambioDocumento.

// Collects a sale through the waiting screen; true when paid (or nothing to
// collect: an amount that rounds to 0 sends nothing). False leaves the sale
// unpaid: a refusal, the operator's cancellation or an error.
bool CobraVentaCajon(App &app, const QString &importe, const QString &clave);
// Writes the payment and waits for its answer; true only for ".OK". Ends as
// false when the operator cancels (CancelaPagoCajon).
bool crearFicheroPagoCashDroVerifica(App &app, const QString &importe, const QString &clave);
// Writes the payment without waiting and records the key in the
// handled-payments log; the answer is registered when the answer folder is
// flushed. True unless writing failed.
bool CrearFicheroPagoCashDro(App &app, const QString &importe, QString clave);
// The order payment; at a till that does not serve the machine it waits for
// the answer and leaves "SI" or "NO" in EstadoCobroPedidos.
bool CrearFicheroPagoPedidosCashDro(App &app, const QString &importe, const QString &clave);
// Closes the waiting screen if it is open.
void CierraEsperaCajon(App &app);

// Reads a sale answer and books what it reports (extra funds, change paid
// by hand). A booking that fails is reported to the operator and kept for
// retry (ReintentaDescuadresPendientes); the payment stays paid.
void RegistraRespuestaPagoCajon(App &app, const QString &ruta, const QString &clave);
// Reads the answer line of types "2" to "9", records the collection and
// shows it; returns the extra funds in cents. An unreadable line is logged,
// records nothing and leaves the document's delivered and change empty.
double LeeRespuestaPagoCajon(App &app, const QString &ruta, const QString &clave);
// Books the imbalances whose booking failed earlier; each is dropped once
// booked.
void ReintentaDescuadresPendientes(App &app);

// The payment command's first line: the amount times 100 as its shortest
// decimal text (12,50 gives 1250).
QString CentimosCajon(double importe);

} // namespace tpv
