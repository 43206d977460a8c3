#pragma once

#include "state/formato_factura.h"

namespace tpv {

class App;
class SuperficiePagina;
struct Documento;

// The header block of a document drawn with a layout: every field of the
// layout's header section at its own position, by its keyword: fixed texts
// ("TEXTO"), the document's values behind the field's text as a label
// ("FECHA", "NDOCUMENTO", "NMESA", "COMENSALES", "OPERADOR", "DESCUENTO",
// "DOCANULA"), the customer's ("NOMBRE", "DNI", "DIRECCION", "POBLACION",
// "CODIGOPOSTAL", "TELEFONO", "OBSERVACIONES"), lines and boxes ("LINEA",
// "CUADRADO", "CUADRADORELLENO") and pictures ("LOGO", drawn first). A
// keyword is compared exactly; an unknown one draws nothing.
//
// The header prints the document value `d`: its kind, series, number,
// date, table, covers, customer, the document it annuls, its discount and
// whether a voucher line is among its lines, the operator's name, the
// hotel guest of a room charge without customer, and whether a pre-ticket
// goes without number (printed with `esPreticket`); a budget's day, and
// the name, phone and observations typed on it. It reads no print globals
// and changes no sale or document state.
// The annulment text shows on the first page only.

// Invoice format (FormatoFactura::Factura); the lines block calls it again
// at each page break.
void ImprimeCabeceraFactura(App &app, SuperficiePagina &sup, const Documento &d, bool esPreticket);
// The ticket-size layout (FormatoFactura::Ticket), drawn once at the top
// of a document on a ticket-size page printer, flowing downwards: the
// logos at the left edge, then the header lines "CABECERA1" to
// "CABECERA6" that the ticket definition's header lines 1 to 6 switch on
// (each centred on the paper, as high as its text), then the other fields
// as one group whose highest field starts 0.5 cm under the last header
// line. "FECHA" gives the time as hh:mm; "DOCANULA" is the annulment text
// alone. Clears ImprimirCodigoBarras and sets AltoCabeceraFactura, the row
// where the lines begin (EstadoBloquesImpresion).
void ImprimeCabeceraFormatoTicket(App &app, SuperficiePagina &sup, const Documento &d, bool esPreticket);
// The invoice-format header of a document printed from its stored record,
// first page only, in one pass (a "LOGO" among the other fields, in its
// place), the customer that of the stored document alone (no hotel guest),
// the document number always (never the pre-ticket text), "TIPODOCUMENTO"
// nothing. Both clear ImprimirCodigoBarras.
// An annulment: "NDOCUMENTO" is the kind letter, series and number of the
// code as stored (leading zeros kept), "POBLACION" the town alone,
// "OBSERVACIONES" nothing, "DESCUENTO" the document's discount when it has
// one.
void ImprimeCabeceraFacturaTicketBai(App &app, SuperficiePagina &sup, const Documento &d);
// A saved document: "DESCUENTO" is the customer's discount, always (0 when
// it has none or the document has no customer).
void ImprimeCabeceraFacturaGuardada(App &app, SuperficiePagina &sup, const Documento &d);
// The e-mail PDF layout: "NDOCUMENTO" takes the kind letter from the
// document code. No document barcode stays asked for
// (EstadoBloquesImpresion::ImprimirCodigoBarras cleared).
void ImprimeCabeceraFacturaEmail(App &app, SuperficiePagina &sup, const Documento &d, bool esPreticket);

} // namespace tpv
