#pragma once

#include "core/totales_documento.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tpv {

class App;

// The prepaid invoices: sales documents holding a line of the prepayment
// article "0099", whose amount later delivery notes are charged against
// (LineasPagosAnticipados). Database errors reach the caller as db::DbError.

struct FacturaPrepago {
    QString Cliente;         // customer internal code
    QString Nombre;          // "Cliente Varios" for "0", "Cliente Borrado" when gone
    QDate Fecha;
    QString Documento;
    Centimos Limite = 0;     // the invoice's amount
    Centimos Consumido = 0;  // the delivery notes charged to it
};

// Every prepaid invoice, those of the closed periods first, each period by
// date; an invoice with two prepayment lines is listed twice.
QList<FacturaPrepago> CargaFacturasPrepago(App &app);
// The same appended to `facturas` as each is read, so that on a failure the
// invoices read before it stay there.
void CargaFacturasPrepago(App &app, QList<FacturaPrepago> &facturas);

// The amounts of the stored delivery notes (either period) charged to the
// invoice; a link whose delivery note is not stored adds nothing.
Centimos DameConsumidoFactura(App &app, const QString &factura);

} // namespace tpv
