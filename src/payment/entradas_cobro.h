#pragma once

#include <QString>

namespace tpv {

class App;

// Entry tickets sold as documents of the open period (a line of kind "G")
// are validated once at the payment screen. Database errors reach the
// caller as db::DbError.

// Marks the first entry document of that number (normalised in place as a
// return voucher's number) that is not validated yet; the mark is taken
// only while the document is still unmarked, so two tills cannot both
// validate it. The document's code, or empty when there is none.
QString ValidaEntradaDocumento(App &app, QString &numero);

// Puts a validated entry document back to not validated (the payment was
// left).
void DesmarcaEntradaDocumento(App &app, const QString &documento);

// The document number a scanned document barcode carries, or empty when
// the code is not one: characters 2 and 3 are the decimal character code
// of the series' first letter ("65" for "A"), the number runs from the
// fourth character to the one before the last.
QString NumeroCodigoBarrasDocumento(const QString &codigo, const QString &serie);

} // namespace tpv
