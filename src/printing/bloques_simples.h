#pragma once

#include "state/formato_factura.h"

namespace tpv {

class App;
class SuperficiePagina;
struct Documento;

// The lines block of an annulment page: every line of LineasImprimir goes
// through the body fields of `diseno`, whatever its kind (no set-menu,
// weighed or delivery-note rules, no print groups, kinds left unchanged),
// from the invoice header's height, 0.5 cm a row. Unit prices and amounts
// print as the annulling document stores them, in general number form, and
// the carried sum as money with two decimals; with SinValorar the unit
// price prints nothing and the amount still prints. "CANTIDAD" carries the field's text only in shop mode. A shop
// line's observations take one more row, whole, and the fields after the
// description print on it. When the next row would pass the end of the
// body and lines remain, the next page gets the invoice header of `d` and
// the carried sum (at the "SUMAYSIGUE" field, or the top left corner when
// the layout has none).
void ImprimeLineasSimple(App &app, SuperficiePagina &sup, const Documento &d, const DisenoFormato &diseno);

// The totals block of an annulment page, field by field of the invoice
// footer at each field's own place: "TEXTO", "TOTAL", "IVA" and "BASE" (the
// document's amounts as stored, in general number form, one VAT amount
// whatever its rates), "FORMAPAGO" (the stored text), "ENTREGADO" (both
// amounts with two decimals when `conIva`, in general number form
// otherwise), "LOGO"
// and "DTO_UNITARIO" (only when `conIva` is false) and "QR" (under certified
// invoicing, the TicketBAI identifier in one line and its picture 0.5 cm
// under it). Lines, boxes and the other kinds draw nothing. `conIva` is
// true when the document carries VAT. Afterwards the sale has no customer
// (EstadoVenta::ClienteActual empty).
void ImprimeTotalesSimple(App &app, SuperficiePagina &sup, bool conIva);

} // namespace tpv
