#include "core/prevision_pagos.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"

namespace tpv {

void GrabaPrevisionPagoFormaPago(App &app, const PrevisionPago &p)
{
    SesionPrincipal(app).execute(
        TPV_SQL("INSERT INTO PrevisionDePagos (CodigoProveedor, EsIngreso, Facturado, Fecha, Importe, ImporteTotalFactura, "
                "NAlbaran, Observaciones, Proveedor, FormasPago, IdCobroPrevision) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {p.CodigoProveedor, p.EsIngreso ? 1 : 0, p.Facturado ? 1 : 0, p.Fecha, DeCentimos(p.Importe),
         DeCentimos(p.ImporteTotalFactura), p.NAlbaran, p.Observaciones, p.Proveedor, p.FormasPago, p.IdCobroPrevision});
}

void GrabaPrevisionPago(App &app, const PrevisionPago &p)
{
    PrevisionPago sinForma = p;
    sinForma.FormasPago.clear();
    sinForma.IdCobroPrevision.clear();
    GrabaPrevisionPagoFormaPago(app, sinForma);
}

} // namespace tpv
