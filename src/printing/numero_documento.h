#pragma once

#include <QString>

namespace tpv {

class App;
struct Documento;

// The line by which a printed document names its kind, series and number:
// the kind's title, the series and the number after a slash. A kind letter
// takes its title text from the settings; any other text is used as it is,
// and the number is written unchanged. With the sol currency the compact
// form: the kind's first letter, the series (or the fixed one with
// `serieFija`), a fixed branch code, a dash and the number.
QString DameTextoNumeroDocumento(App &app, const QString &tipo, const QString &serie, const QString &numero,
                                 bool serieFija);

// The series a printed ticket or invoice of code `codigo` shows: under
// certified invoicing the one its record declares (SerieDeclaradaRegistro:
// "TA", "FA"), so the paper, its QR and its record name it alike; else,
// and for any other document or one not yet numbered, `serie`.
QString SerieImpresaDocumento(App &app, const QString &codigo, const QString &serie);

// For the layouts that print a ticket's or invoice's number alone: under
// certified invoicing the series its record declares and a slash ("TA/"),
// to go before the number; otherwise, and for a document not yet
// numbered, nothing.
QString PrefijoSerieCertificada(App &app, const Documento &d);

} // namespace tpv
