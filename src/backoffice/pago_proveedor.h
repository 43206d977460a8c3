#pragma once

#include "core/totales_documento.h"

#include <QString>
#include <QStringList>

namespace tpv {

class App;

// A supplier invoice paid with the till's cash, once the invoice is stored.
struct PagoFactura {
    QString ClaveFactura;     // the invoice row of EntradaMercancia
    QString CifProveedor;
    QString NFactura;         // the supplier's document number
    QString NombreProveedor;
    Centimos Total = 0;
};

// "Fact n <document> de <supplier>", and its first 50 characters.
QString ConceptoPagoFactura(const PagoFactura &p);
QString ConceptoCortoPagoFactura(const PagoFactura &p);

// Pays the stored invoice out of the till: the cash machine (where one is
// in use) pays the total first; "Problema con pago" when it refuses, and
// nothing more is done. Then, in one transaction, the payment forecast,
// the cash movement out of the till ("PROVEEDOR") and the invoice's paid
// flag; after the commit the voucher is printed and, where cash movements
// go to the e-mail outbox, its text sent. A voucher or e-mail that fails
// is told and leaves the records as they are. True when paid.
bool PagaFacturaProveedor(App &app, const PagoFactura &p);

// The voucher's text lines (the e-mailed copy).
QStringList ImprimeComprobantePagoTexto(App &app, Centimos importe, const QString &tipo, const QString &concepto,
                                        const QString &observaciones);

} // namespace tpv
