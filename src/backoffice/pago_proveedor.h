#pragma once

#include "core/totales_documento.h"

#include <QDateTime>
#include <QList>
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

// Pays the stored invoice out of the till. Any earlier payout of this till
// whose outcome was not heard is settled first (ResuelvePagosProveedorPendientes).
// The payout is then recorded before the cash machine (where one is in use)
// is told to pay; when that record cannot be written nothing is paid. A
// refusal: "Problema con pago", the record closed as not paid. An outcome
// not heard: the record stays pending. Paid: in one transaction the payment
// forecast, the cash movement out of the till ("PROVEEDOR"), the invoice's
// paid flag and the record closed; when that cannot be written the record
// says the cash left, to be booked at the next look. After the commit the
// voucher is printed and, where cash movements go to the e-mail outbox, its
// text sent; a voucher or e-mail that fails is told and leaves the records
// as they are. True when paid and booked.
bool PagaFacturaProveedor(App &app, const PagoFactura &p);

// A payout of this till not yet booked: its outcome not heard (Estado ''),
// or paid out and its records still to be written ("PAGADO").
struct PagoProveedorPendiente {
    qint64 Id = 0;
    PagoFactura Pago;
    QString Operador;      // the operator's name when it was paid
    QDateTime Momento;     // when the machine was told to pay
    QString ClaveCajon;    // the cash machine's key of a payout not heard
    QString Estado;
};
// Oldest first. Throws db::DbError.
QList<PagoProveedorPendiente> PagosProveedorPendientes(App &app);
// Books each one that left the till without asking; asks the operator
// whether the machine paid one not heard ("No" closes it as not paid, the
// machine's own pending operation with it). False when one could not be
// read or booked: then no new payout goes ahead.
bool ResuelvePagosProveedorPendientes(App &app);

// The voucher's text lines (the e-mailed copy).
QStringList ImprimeComprobantePagoTexto(App &app, Centimos importe, const QString &tipo, const QString &concepto,
                                        const QString &observaciones);

} // namespace tpv
