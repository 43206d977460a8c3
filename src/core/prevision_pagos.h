#pragma once

#include "core/totales_documento.h"

#include <QDateTime>
#include <QString>

namespace tpv {

class App;

// One row of PrevisionDePagos, in the order of its columns.
struct PrevisionPago {
    QString CodigoProveedor;
    bool EsIngreso = true;
    bool Facturado = true;
    QDateTime Fecha;
    Centimos Importe = 0;
    Centimos ImporteTotalFactura = 0;
    QString NAlbaran;
    QString Observaciones;
    QString Proveedor;
    QString FormasPago;
    QString IdCobroPrevision;
};

// Inserts the row. Throws db::DbError.
void GrabaPrevisionPagoFormaPago(App &app, const PrevisionPago &p);

// Inserts the row without payment method or collection link (both left
// empty): a forecast that no collection is tied to. Throws db::DbError.
void GrabaPrevisionPago(App &app, const PrevisionPago &p);

} // namespace tpv
