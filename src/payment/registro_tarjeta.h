#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tpv {

class App;

// Makes sure the main database has TARJETA_VENTAS, as the schema defines
// it: an older database gains it; an existing table is left as it is. Any
// failure (another till creating it at the same moment, no rights) is
// written to the day log ("EsistePagoTarjeta " and the error) and the call
// returns; the next load of the sales screen tries again.
void EsistePagoTarjeta(App &app);

// The card number as it may be stored or written: at most its first six and
// last four digits show, the others become '*' (other characters stay).
QString EnmascaraTarjeta(const QString &numero);

// The cardholder verification code of the record from the answer's
// verification mode: "P" 0, "F" 1, empty or "*" 2, a whole number itself;
// nothing for anything else.
std::optional<int> CodigoVerificacionTarjeta(const QString &modo);

// Stores one row of TARJETA_VENTAS for a card operation that went through:
// the document, the gateway's answer fields and the merchant name and town
// of the request, the amount in euros with its cents (the answer gives
// cents), the card number masked. Writes the day-log line "Pago Tarjeta ...".
// A failure is written to the day log ("Error al añadir mo tarjeta" and the
// row's values) and answers false; the caller tells the operator.
bool GrabaPagoTarjeta(App &app, const QString &referencia, const QString &documento, const QStringList &respuesta,
                      const QStringList &peticion);

// The document code as the card records store it: its first two characters
// and the rest zero-padded to 13 digits.
QString NormalizaDocumentoTarjeta(const QString &documento);

// The card that paid the document: the card number, a blank and the
// application label of its first row (by nlinea), or " Tarjeta mal
// registrada" when it has none. Database errors reach the caller.
QString DameTarjetaDocumento(App &app, const QString &documento);

} // namespace tpv
