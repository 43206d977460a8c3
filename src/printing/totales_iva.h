#pragma once

#include "core/totales_documento.h"
#include "state/linea_ticket.h"
#include "state/totales_venta.h"

namespace tpv {

class App;

// The VAT breakdown of a document into ListaTiposIva (CatalogoCobros), one
// group per rate; each also resets TotalesVenta, whose Descripcion becomes
// "0" until the caller assigns DameTotalesIva's result to it.
//
// The amounts come from CalculaTotales (core/totales_documento.h): each line
// in whole cents, the sale's discount (DescuentoActual) taken off the lines'
// sum once and shared out over the lines; ivaIncluido: the line amounts
// include VAT. Then each group's base is the group total divided by
// (1 + rate), rounded to two decimals, and its VAT the rest; otherwise its
// VAT is rate x base rounded to two decimals. With AplicaRecargoEquivalencia the surcharge is worked out
// as well (CalculaRecargoGruposIva).
//
// A line whose rate is not in the list still counts: it goes to a group of
// its own at its rate, added at the end of the list (SinTipoIva) and noted
// in the day log, so the document's totals never miss it. Throws
// ErrorPrograma when ListaTiposIva has not been loaded.

// The lines of the open sale (LineasTicket), amount Precio. Returns the
// totals it was made from, TotalesVentaActual's.
TotalesDocumento CalculaDesgloseIva(App &app, bool ivaIncluido);
// The lines of a partial payment (LineasCobroParcial), amount ImporteParcial:
// the part of each line this payment settles. Returns the totals it was
// made from.
TotalesDocumento CalculaDesgloseIvaParcial(App &app, bool ivaIncluido);
// The lines being printed (LineasImprimir), amount Precio; the sale's
// discount applies only when the amounts exclude VAT.
void CalculaDesgloseIvaImprimir(App &app, bool ivaIncluido);
// The lines of a stored document being printed (LineasImprimir): their
// amounts already carry the document's discount, which is not taken again;
// the surcharge is the document's own (`conRecargo`), not the open sale's,
// and each rate's is the sum of what its lines were charged (their stored
// RecargoImporte), never one worked out again.
void CalculaDesgloseIvaGuardado(App &app, bool ivaIncluido, bool conRecargo);

// The input of the one totals calculation (CalculaTotales) for a line list
// (from index 1, amount `importe` rounded to cents, the document's discount
// `porcentajeDescuento` percent), the rates of ListaTiposIva in their order
// and the surcharge when it applies.
EntradaTotales EntradaTotalesLineas(App &app, const QList<LineaTicket> &lineas, double LineaTicket::*importe,
                                    bool ivaIncluido, double porcentajeDescuento);
// The same with the surcharge given rather than the open sale's.
EntradaTotales EntradaTotalesLineas(App &app, const QList<LineaTicket> &lineas, double LineaTicket::*importe,
                                    bool ivaIncluido, double porcentajeDescuento, bool conRecargo);
// The totals of the open sale (LineasTicket, amount Precio, the sale's
// discount DescuentoActual), in cents.
TotalesDocumento TotalesVentaActual(App &app, bool ivaIncluido);

// The totals of the last breakdown: plain sums of the groups' Base, Cuota
// and Total; with AplicaRecargoEquivalencia also of BaseRecargo and
// CuotaRecargo, the surcharge being added to Total. CodigoIva is 0 and
// Descripcion empty. The flag does not change the sums.
GrupoIva DameTotalesIva(App &app, bool ivaIncluido);
// The same with the surcharge given rather than the open sale's.
GrupoIva DameTotalesIva(App &app, bool ivaIncluido, bool conRecargo);

} // namespace tpv
