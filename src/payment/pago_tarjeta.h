#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;

// Card sales and refunds through the card terminal. Each operation puts
// the amount and a reference in the request list, runs the exchange dialog
// (Frm_TarjetasSpire), and answers "OK" only when the gateway approved it:
// a refused, failed, cancelled or unreadable operation is "FALLO" and never
// counts as paid, whatever happens next. An approved operation is recorded
// (TARJETA_VENTAS) with a movement row; a failed one prints the card
// failure ticket.

inline constexpr const char *kTarjetaOk = "OK";
inline constexpr const char *kTarjetaFallo = "FALLO";

// The payment goes through the card terminal: card payments are on and the
// method is "TAR", or "XXX" (two methods) with "TAR" as one of them.
bool EsPagoTarjetaIntegrada(App &app, const QString &formaPago, const QString &formaPago1, const QString &formaPago2);

// The amount in cents of an amount text with two decimals ("1.234,56" ->
// "123456"); empty when it is not a non-negative amount.
QString ImporteCentimosTarjeta(const QString &importe);

// The outcome of an answer list's entry 0: "OK" for "000", else "FALLO" with
// `mensaje` = "Codigo resultado <code> <text>" for 001-003, or " Error en
// lectura <entry 0>" for anything else.
QString EvaluaRespuestaTarjeta(const QStringList &respuesta, QString &mensaje);

// Charges the amount (text with two decimals) to a card. On failure the
// failure ticket is printed and the message shown; on success the sale's
// customer becomes "0" and its name " " when empty. TextoMensaje holds the
// message (empty on success).
QString CobraConTarjeta(App &app, const QString &importe, const QString &referencia, const QString &documento);

// Refunds the amount to a card. On failure the failure ticket is printed;
// the caller tells the operator.
QString DevuelveConTarjeta(App &app, const QString &importe, const QString &referencia, const QString &documento);

// Records a card operation that the pinpad program carried out: the answer
// and request lists joined by "#". Runs unattended: nothing is shown. The
// document is the reference's first two characters and the rest padded to
// 13 digits. Its own lists: the terminal's request and answer lists are not
// touched. A result that is not a whole answer is "FALLO".
QString ProcesaResultadoTarjeta(App &app, const QString &textoRespuesta, const QString &textoPeticion);

// For the payment screens: charges a sale's card amount through the
// terminal with the reference "<document> <till description>"; true only
// when the gateway approved it.
bool CobraVentaConTarjeta(App &app, const QString &importe, const QString &documento);

} // namespace tpv
