#pragma once

#include <QString>

namespace tpv {

class App;

// The line by which a printed document names its kind, series and number,
// such as "Factura: 1/123" for invoice 123 of series 1. The kind is a letter ("T", "F", "A": TextoDocT,
// TextoDocF, TextoDocA; any other text is used as it is) and the number is
// written unchanged. With the currency "SOL" the compact form: the kind's
// first letter, the series (or "C" with `serieFija`), "01", "-" and the
// number: "F001-123".
QString DameTextoNumeroDocumento(App &app, const QString &tipo, const QString &serie, const QString &numero,
                                 bool serieFija);

} // namespace tpv
