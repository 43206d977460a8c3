#pragma once

#include "backoffice/presupuestos.h"

#include <QString>

namespace tpv::test {

// A budget line of `cantidad` units of `producto` (article `codigo`) at
// `precio` each with `dto` percent off, its amount worked out by the one
// budget line calculation.
inline LineaPresupuesto LineaPresupuestoDe(const QString &codigo, const QString &producto, double cantidad,
                                           Centimos precio, double iva, double dto = 0)
{
    return {.Codigo = codigo, .Producto = producto, .cantidad = cantidad, .Punitario = precio, .DescuentoLinea = dto,
            .Precio = CalculaLineaPresupuesto(cantidad, precio, dto), .IvaProducto = iva};
}

} // namespace tpv::test
