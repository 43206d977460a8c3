#pragma once

#include "printing/lineas_estilo.h"

#include <QString>

namespace tpv {

class App;
struct Documento;
struct OpcionesTicketEstrecho;

// A sales document (ticket, invoice, delivery note) or a pre-ticket as
// fixed-width text with ESC/POS print modes on the receipt port
// (PuertoTicket): logo, header texts of the till and of the service place,
// order number, customer, title, table and waiter, column heading, lines
// (42 columns; 56 in font B with unit prices), payment, VAT breakdown and
// totals by document type (from the document's VAT breakdown), amount paid
// and change, points, signature block of delivery notes, footer texts of
// the till, the place, the customer and the pre-ticket, an internet-access
// code when PINCODE_DIRECCION is set, the feed and the cut. The document is
// the value `d` (its lines, equal ones as one when the till groups them,
// AgrupaLineasDocumento; its totals and VAT breakdown by the one totals
// calculation, TotalesImpresos), what this print adds (payment texts, paid
// and change, points, a copy without amounts, whether the drawer opens
// first) is `o`.
//
// The receipt is made whole, then written to the port in one job: `puerto`,
// the port of the printer chosen for the document's kind, or PuertoTicket
// when empty. A port that is not a port name, that cannot be opened or that
// does not take the bytes is reported to the user ("Fallo al Imprimir ," +
// CR + the reason) and in the day log; the result is then false. Writes
// the time after the date of this print only.
bool imprimirticket(App &app, const Documento &d, const OpcionesTicketEstrecho &o, const QString &puerto = {});

// The same for the document being printed: its value as
// DocumentoEnImpresion gives it (the stored document of DocumentoImpreso's
// code, else the lines being printed), its equal lines grouped when the
// till groups them, the options of the print in progress
// (OpcionesEnImpresion); "P" lines without amount become "O" in
// LineasImprimir.
bool imprimirticket(App &app, bool preciosConIva, bool esPreticket, const QString &puerto = {});

// The cash drawer before a paid receipt, by the sale's payment method:
// cash ("CON", or a two-method payment with cash) unless a cash machine
// takes it; never for internal consumption ("COS"); always for any other
// method. CajonParaCobro says whether it opens; AbreCajonParaCobro opens
// it. Failures are the drawer's to report.
bool CajonParaCobro(App &app);
void AbreCajonParaCobro(App &app);

// The receipt as styled lines: the print modes of its texts as segments,
// the certified document's QR as the printer's own QR. Throws when the
// document cannot be read (a customer code without a customer).
DocumentoEstilo EstiloReciboPuerto(App &app, const Documento &d, const OpcionesTicketEstrecho &o);

// The receipt's text (TextoConModos of its styled lines), one character
// per byte, without the logo and the cut. Throws when the document cannot be read (a customer code without a
// customer).
// The port receipts' mark on the lines being printed (LineasImprimir): a
// set-menu dish ("P") without amount becomes "O" there, and stays so after
// the print.
void MarcaPlatosSinImporte(App &app);

QString TextoReciboPuerto(App &app, const Documento &d, const OpcionesTicketEstrecho &o);
QString TextoReciboPuerto(App &app, bool preciosConIva, bool esPreticket);

} // namespace tpv
