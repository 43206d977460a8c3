#pragma once

#include <QString>

namespace tpv {

class App;

// Small questions about stored sales documents, asked before a screen acts
// on one. A document text is type letter + series + RellenaCeros(number).

// "SINZETA" when the header is in VentasSinZeta (also when Ventas has it
// too), "ZETA" when only Ventas has it, "NO" otherwise. Database failures
// reach the caller.
QString DondeEstaDocumento(App &app, const QString &tipo, const QString &serie, const QString &numero);
// The same answer for a document text already built.
QString DondeEstaDocumento(App &app, const QString &documento);
// As DondeEstaDocumento, but "HAYCOBRO" whenever Cobros holds collections
// against the document, wherever it is.
QString CompruebaDocumentoCobrado(App &app, const QString &tipo, const QString &serie, const QString &numero);
// Cobros holds collections against the document text.
bool AlbaranEstaPagado(App &app, const QString &documento);
// The till has documents of the open period not stamped with a Z.
bool HayDocumentosSinZeta(App &app, const QString &caja);
// A line of the document (its open-period lines when it has any, else its
// closed-period lines) has a negative Numerico. Any failure answers false.
bool DocumentoConLineasNegativas(App &app, const QString &documento);
// A line of the document, read the same way, is article "0098", the line
// by which an invoice carries a delivery note. Any failure answers false.
bool DocumentoTieneAlbaranes(App &app, const QString &documento);

} // namespace tpv
