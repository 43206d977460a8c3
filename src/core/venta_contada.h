#pragma once

// The one test of whether a sales row counts as a sale in the till's
// figures (closings, cash, listings, accounts): a delivery note does not
// (the invoice made from it counts), nor does an invoice that substitutes
// tickets (Rectificacion "S": the tickets counted the sale and took its
// money), nor the invoice that undoes one ("R"). String literals, so that
// they join a statement's text where
// TPV_SQL registers it:
//
//   TPV_SQL("SELECT SUM(Importe) FROM VentasSinZeta WHERE Z = 0 AND " TPV_CUENTA_COMO_VENTA)
//   TPV_SQL("... WHERE v.Z = 0 AND " TPV_CUENTA_COMO_VENTA_DE(v))
//
// A figure of every kind of document (per type letter, per method with the
// delivery notes) leaves out only the substituting invoices:
// TPV_NO_SUSTITUYE_TICKETS.
#define TPV_NO_SUSTITUYE_TICKETS "COALESCE(Rectificacion, '') NOT IN ('S', 'R')"
#define TPV_NO_SUSTITUYE_TICKETS_DE(tabla) "COALESCE(" #tabla ".Rectificacion, '') NOT IN ('S', 'R')"
#define TPV_CUENTA_COMO_VENTA "Tipo <> 'A' AND " TPV_NO_SUSTITUYE_TICKETS
#define TPV_CUENTA_COMO_VENTA_DE(tabla) #tabla ".Tipo <> 'A' AND " TPV_NO_SUSTITUYE_TICKETS_DE(tabla)
