#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "state/estado_tarjeta.h"

#include <functional>
#include <optional>

namespace tpv {

// One exchange with the card-payment gateway over TCP: a fixed-width request
// record goes out, a fixed-width answer record comes back whole and is cut
// into the answer list (see EstadoTarjeta::DatosRespuestaTarjeta).
//
// Request (256 single-byte characters, no terminator): "#EMV01#", the
// operation letter, the reader code left-aligned in 10, 134 blanks, the
// amount in cents right-aligned in 10 with zeros, the reference
// left-aligned in 84, the terminal code right-aligned in 10 with blanks.
//
// Answer (239 characters, 1-based positions): operation letter 8, merchant
// number 9-28, terminal code 29-38, date 39-46, time 47-50, result letter 51
// (A approved, D refused, F failed), result code 52-61, authorisation
// 62-71, gateway operation 72-81, amount in cents 92-101, card number
// 102-121, signature flag 122, result text 123-172, authorisation mode 173,
// authorisation answer 174-175, entry mode 176, verification mode 177, HCP
// 178-197, application id 198-217, application label 218-237, card type
// 238-239.

inline constexpr int kLargoPeticionTarjeta = 256;
inline constexpr int kLargoRespuestaTarjeta = 239;
// Entries of an answer list: the outcome and 21 fields.
inline constexpr int kEntradasRespuestaTarjeta = 22;

// The request record from the request list, or nothing when a field does
// not fit its width or the amount is not digits; `error` then says why. The
// operation letter is "D" refund, "X" cancellation, else "V" sale.
std::optional<QByteArray> ComponePeticionTarjeta(const QStringList &peticion, QString &error);

// The answer list of a whole answer record: the fields cut at their fixed
// positions (a separator inside a value shifts nothing), control characters
// turned into blanks, and entry 0 = "000"/"001"/"003", a blank and the
// result text for the result letters A, D and F, or the result text alone
// for any other letter.
QStringList CortaRespuestaTarjeta(const QByteArray &respuesta);

// The answer list of an exchange that failed: entry 0 "003 " + the reason,
// the fields empty.
QStringList RespuestaFalloTarjeta(const QString &motivo);
// The answer list of an exchange cancelled by the operator.
QStringList RespuestaCanceladaTarjeta();

// The answer list of an exchange whose outcome is not known: entry 0
// "004 " + the reason, the fields empty.
QStringList RespuestaDesconocidaTarjeta(const QString &motivo);

// The trace label and value of each answer field, in order ("Importe :" ...);
// the card number masked.
QStringList TrazaRespuestaTarjeta(const QStringList &respuesta);

// An answer list answers the request list when its operation letter,
// terminal code and amount in cents equal the request's; otherwise `motivo`
// says which differs.
bool CuadraRespuestaTarjeta(const QStringList &respuesta, const QStringList &peticion, QString &motivo);

// How a whole answer record ends an exchange: "A" that answers the request
// is approved, "D" and "F" refused, anything else (another letter, an
// approval of another operation, terminal or amount) unknown.
DesenlaceTarjeta DesenlaceRespuestaTarjeta(const QStringList &respuesta, const QStringList &peticion,
                                           QString &motivo);

// Runs one exchange: connects to the address and port of the request list
// (entries 0 and 1), sends the record, reads the whole answer. Every way out
// gives a full answer list and sets `desenlace`: before the request is
// written any failure or cancel is "not sent"; after it, only a whole answer
// decides, and a time limit, a broken or closed connection, a short or
// garbled answer leave it unknown. Cancel after the request is written
// sends the terminal's cancellation ("X", same amount and reference): when
// the terminal approves it the operation is refused, otherwise unknown. An
// answer that is whole when Cancel is pressed is the outcome.
class IntercambioTarjeta
{
public:
    // Told each step of the exchange, for the trace on screen.
    std::function<void(const QString &)> traza;
    // Polled while waiting; true ends the exchange as cancelled.
    std::function<bool()> cancelado;

    QStringList ejecuta(const QStringList &peticion, int esperaConexionMs, int esperaRespuestaMs);

    DesenlaceTarjeta desenlace = DesenlaceTarjeta::NoEnviado;
    // The whole answer the terminal sent, cut into its list, even when it
    // did not answer this request (another amount, say); empty when none came.
    QStringList recibida;
    // Why the outcome is not an answer of the gateway, for the day log.
    QString motivo;
    // The request could not be built or addressed (a field wider than its
    // place, an amount that is not cents, no address, a port that is not
    // one): nothing was sent, no connection was tried, `motivo` says why.
    bool peticionNoValida = false;

private:
    // One connection: the record out, the whole answer back. Sets `enviado`
    // once the record is written.
    enum class Fin { Respuesta, NoConecta, Error, Cerrada, Corta, Tiempo, Cancelada };
    Fin intercambia(const QString &direccion, quint16 puerto, const QByteArray &registro, int esperaConexionMs,
                    int esperaRespuestaMs, bool cancelable, QByteArray &recibido, bool &enviado, QString &error);
    void dice(const QString &texto);
};

} // namespace tpv
