#pragma once

#include "core/venta_contada.h"

// The rows of the closing's read of the open period, up to its WHERE: a row
// per line of each document and one with LineaDe null for a document
// without lines. Each row holds its document's Documento, ImporteDocumento,
// Descuento, Base, IVA, Cliente and the customer's CodInterno and Dni (null
// when missing), its Fecha, FormaPago, FormaPago1, FormaPago2, Importe1 and
// Importe2, the line's LineaDe, CodigoArticulo, Cantidad, IvaArticulo,
// Numerico, RecargoImporte and Recargo, CuentaIva (1 on documents other
// than delivery notes, else 0), the line's OperadorLinea, NoSustituye (1
// unless the document replaces tickets) and FamiliaVendible (1 when the
// line's family is sellable).
#define TPV_FILAS_PERIODO_CIERRE                                                                                       \
    "SELECT VentasSinZeta.Documento, VentasSinZeta.Importe AS ImporteDocumento, VentasSinZeta.Descuento, "            \
    "VentasSinZeta.Base, VentasSinZeta.IVA, VentasSinZeta.Cliente, Clientes.CodInterno, Clientes.Dni, "              \
    "VentasSinZeta.Fecha, VentasSinZeta.FormaPago, VentasSinZeta.FormaPago1, VentasSinZeta.FormaPago2, "             \
    "VentasSinZeta.Importe1, VentasSinZeta.Importe2, "                                                               \
    "LineasVentasSinZeta.Documento AS LineaDe, LineasVentasSinZeta.CodigoArticulo, "                                 \
    "LineasVentasSinZeta.Cantidad, LineasVentasSinZeta.IvaArticulo, LineasVentasSinZeta.Numerico, "                  \
    "LineasVentasSinZeta.RecargoImporte, LineasVentasSinZeta.Recargo, CASE WHEN " TPV_CUENTA_COMO_VENTA_DE(          \
        VentasSinZeta) " THEN 1 ELSE 0 END AS CuentaIva, "                                                           \
    "LineasVentasSinZeta.Operador AS OperadorLinea, "                                                                \
    "CASE WHEN " TPV_NO_SUSTITUYE_TICKETS_DE(VentasSinZeta) " THEN 1 ELSE 0 END AS NoSustituye, "                    \
    "CASE WHEN MaestroFamilia.Vendible <> 0 THEN 1 ELSE 0 END AS FamiliaVendible "                                   \
    "FROM VentasSinZeta LEFT JOIN LineasVentasSinZeta ON LineasVentasSinZeta.Documento = VentasSinZeta.Documento "  \
    "LEFT JOIN Clientes ON Clientes.CodInterno = VentasSinZeta.Cliente "                                             \
    "LEFT JOIN MaestroFamilia ON LineasVentasSinZeta.CodigoFamilia = MaestroFamilia.Codigo "
