#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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
// not fit its width or the amount is not digits; `error` then says why.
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

// The trace label and value of each answer field, in order ("Importe :" ...).
QStringList TrazaRespuestaTarjeta(const QStringList &respuesta);

// Runs one exchange: connects to the address and port of the request list
// (entries 0 and 1), sends the record, reads the whole answer. Every way out
// gives a full answer list: the cut answer, or a failure (no connection,
// time limit, connection closed before the whole answer, cancel).
class IntercambioTarjeta
{
public:
    // Told each step of the exchange, for the trace on screen.
    std::function<void(const QString &)> traza;
    // Polled while waiting; true ends the exchange as cancelled.
    std::function<bool()> cancelado;

    QStringList ejecuta(const QStringList &peticion, int esperaConexionMs, int esperaRespuestaMs);
};

} // namespace tpv
