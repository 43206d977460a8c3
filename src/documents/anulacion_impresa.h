#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;

// The annulment document of the annulment by number, printed on the
// annulment printer (PuertoAnulacion) from the stored annulling document:
// heading lines, customer, the document's number and date, table and
// waiter, the title "Anulación Doc." with the number it annuls, its lines
// and its totals as stored (negative: what is printed is what was stored),
// the foot lines and the cut.

// The three receipt-printer layouts.
enum class FormaAnulacion {
    Puerto,          // a port, 42 columns in the normal font
    PuertoEstrecho,  // a port, 40 columns in font B (TicketCorto)
    SpoolEstrecho,   // a raw job, 40 columns in font B (TicketCorto)
    Spool,           // a raw job, 42 columns in the normal font
};

// The layout's text for the document prepared in DocumentoImpreso,
// LineasImprimir, ListaTiposIva and the sale totals (`ivaIncluido`: its
// stored VAT is 0), one character per byte, without logo and cut. The
// narrow layouts come in pieces: the printer pauses PausaImpresion between
// them (after every twelve lines, after the lines and after the totals).
// Throws db::DbError when the customer cannot be read.
QStringList TextoAnulacion(App &app, FormaAnulacion forma, bool ivaIncluido);

// Writes the layout to the port (cut at the end). False, with the day log
// and a notice, when the port could not be written.
bool ImprimeAnulacionPuerto(App &app, const QString &puerto, bool ivaIncluido);
bool ImprimeAnulacionPuertoEstrecho(App &app, const QString &puerto, bool ivaIncluido);

// Writes the narrow layout into the raw job the caller has open (logo,
// pieces with their pauses, cut).
void ImprimeAnulacionSpoolEstrecho(App &app, bool ivaIncluido);
// The same document in 42 columns in the normal font, into the raw job the
// caller has open (logo, cut): the title only for a document that annuls
// one, the column heading always, set-menu dishes without price and empty
// weighed lines left out, no pauses, and a delivery note's barcode after the
// foot lines. No route of the annulment takes it: the raw route prints the
// narrow layout or the sales ticket's.
void ImprimeAnulacionSpool(App &app, bool ivaIncluido);

// The prepared annulment on the printer by its name (RutaDeImpresora): a
// port ("COM"/"LPT") gets the port layout (narrow with TicketCorto); a
// print-job printer ("OPOS") the whole document as one job; a raw printer
// ("TICKET") the narrow layout with TicketCorto, else the sales ticket's raw
// layout; any other name the drawn page on the invoice printer
// (ImpresoraFactura). False when it did not get through.
bool ImprimeAnulacionImpresora(App &app, const QString &impresora, bool ivaIncluido);

// Prints the stored annulling document of that code on PuertoAnulacion
// (ImprimeAnulacionImpresora). False when it is not stored or did not print
// (told).
bool ImprimeDocumentoAnulacion(App &app, const QString &codigo);

} // namespace tpv
