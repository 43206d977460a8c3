#pragma once

#include <QString>
#include <QStringList>

#include <optional>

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
// Sent, and no complete answer that matches it: kept as a pending
// operation; neither paid nor failed.
inline constexpr const char *kTarjetaPendiente = "PENDIENTE";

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

// Charges the amount (text with two decimals) to a card; "OK", "FALLO" or
// "PENDIENTE" (the outcome is unknown: the operator is told and the
// operation kept pending for the sale on MesaActual). On failure the
// failure ticket is printed and the message shown; on success the sale's
// customer becomes "0" and its name " " when empty. TextoMensaje holds the
// message (empty on success).
QString CobraConTarjeta(App &app, const QString &importe, const QString &referencia, const QString &documento);

// Refunds the amount to a card. On failure the failure ticket is printed;
// the caller tells the operator. A refund of the same reference still
// pending is put to the operator first: confirmed, it is the refund, and it
// is recorded (card row and movement) as one the terminal answered.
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
// That reference: the document, a blank, this till's description ("Sin
// Nombre" when it has none), a blank and a mark of its own (the time as
// "yyMMddHHmmss" and this till's count of requests in three digits), so that
// no two requests share it.
QString ReferenciaVentaTarjeta(App &app, const QString &documento);

// A card charge the gateway approved, not recorded yet.
struct CargoTarjeta {
    QString importe;
    QString referencia;
    QStringList respuesta;
    QStringList peticion;
};

// The sale closing's road, so that a sale is never stored as paid by card
// before the card paid, nor left half-paid: the card is charged before the
// document's transaction (AutorizaCargoTarjeta; nothing on failure, after
// the failure ticket and the message), and the approved charge is recorded
// with the document once it is stored (RegistraCargoTarjeta), or refunded
// when the document could not be stored (DevuelveCargoTarjeta).
// The terminal's answer to AutorizaCargoTarjeta: "OK" with the approved
// charge, "FALLO" (refused, failed or cancelled, already told) or
// "PENDIENTE" (the outcome is unknown, already told and kept pending).
struct AutorizacionTarjeta {
    QString resultado;
    std::optional<CargoTarjeta> cargo;
};
AutorizacionTarjeta AutorizaCargoTarjeta(App &app, const QString &importe, const QString &referencia);
void RegistraCargoTarjeta(App &app, const CargoTarjeta &cargo, const QString &documento);
// Refunds an approved charge whose sale was not stored; when the refund
// fails too the operator is told to refund it by hand. True when refunded.
bool DevuelveCargoTarjeta(App &app, const CargoTarjeta &cargo);

// The same for the sale being closed, kept in the card state between the
// steps: CobraTarjetaVenta charges the card part of the sale when its
// payment goes through the terminal (method "TAR", or "XXX" with "TAR")
// and answers false when it did not go through; RegistraTarjetaVenta
// records it with the stored document; DevuelveTarjetaVenta refunds it when
// the document was not stored. Each does nothing without a charge.
bool CobraTarjetaVenta(App &app, const QString &formaPago, const QString &formaPago1, const QString &formaPago2,
                       const QString &importe, const QString &referencia);
void RegistraTarjetaVenta(App &app, const QString &documento);
void DevuelveTarjetaVenta(App &app);

// Before a new payment of the sale on `mesa`: each pending operation of it
// is put to the operator. Not done: closed as "NO COBRADA". Done: a card
// charge of the sale's card amount (`importeTarjeta`, empty when the sale
// is not paid through the terminal) pays the sale without a new exchange;
// any other charge is refunded through its peer first. False when one stays
// pending (or cannot be read): no new payment may go ahead. `hayPendientes`,
// when the caller read it with the table's row just before, says whether
// any is pending; none then needs no read.
bool ResuelvePendientesVenta(App &app, const QString &mesa, const QString &importeTarjeta,
                             std::optional<bool> hayPendientes = std::nullopt);
// The answer list recorded for a charge ("V") or refund ("D") the operator
// confirmed.
QStringList RespuestaConfirmadaTarjeta(const QString &centimos, const QString &operacion = QStringLiteral("V"));

} // namespace tpv
