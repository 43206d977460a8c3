#pragma once

#include "core/documento.h"

#include <QString>

#include <optional>

namespace tpv {

class App;
class SuperficiePagina;
struct FormatoDocumento;

// One print of a document: kind `tipo` ("T", "F" or "A"), prices with VAT
// or without, a pre-ticket or not, `copias` times, on `impresora`. An empty
// printer is the one of the kind (ImpresoraDelTipo); any other name is
// printed on as it stands, for this request only: the till's printer
// settings are never changed for it. `documento` is the value printed by
// the routes that draw a document value (the narrow receipt, the drawn
// page); when empty, the document being printed (DocumentoEnImpresion) is
// read once for the whole request.
struct PeticionImpresion {
    QString tipo = QStringLiteral("T");
    bool preciosConIva = true;
    bool esPreticket = false;
    int copias = 1;
    QString impresora;
    std::optional<Documento> documento;
};

// The printer a request prints on: its own, else the one of its kind.
QString ImpresoraDePeticion(App &app, const PeticionImpresion &p);

// The printer of a document kind: PuertoTicket for "T", ImpresoraFactura
// for "F", ImpresoraAlbaranes for "A", none for any other kind (the
// payment's ImpresoraElegida when set).
QString ImpresoraDelTipo(App &app, const QString &tipo);

// The printer is a port: its first three characters are exactly "LPT" or
// "COM".
bool EsPuertoImpresora(const QString &impresora);

// The prepared document on a printer that is not a port: a print-job
// printer (name holding "OPOS") gets the whole document as one job; a raw
// printer (name holding "TICKET") the whole sales ticket as a raw spooler
// job (ImprimeDocumentoSpool); any other name
// is a page printer on which the document is drawn with the invoice-format
// layout: header, lines (with page breaks) and totals; the printer of that
// name when it is installed, else the current printer
// (ImpresorasSistema).
// False when it did not get through (the reason is in the day log or was
// told).
bool ImprimirDocumentoImpresora(App &app, bool ivaIncluido, bool esPreticket, const QString &tipo);
// The same for a request: its own printer (else the one of its kind), its
// document (else the prepared one), `copias` times; false when a copy did
// not get through.
bool ImprimirDocumentoImpresora(App &app, const PeticionImpresion &peticion);

// The document `d` drawn with the invoice-format layout (header, lines
// with page breaks, totals, all of the value) on the page surface; how it
// shows them (no amounts, a split bill) is the prepared print's
// (OpcionesLineasEnImpresion). Without `d`: the document being printed
// (DocumentoEnImpresion), so a reprint is LeeDocumento and a print.
void DibujaDocumentoPagina(App &app, SuperficiePagina &sup, const Documento &d, bool ivaIncluido, bool esPreticket);
void DibujaDocumentoPagina(App &app, SuperficiePagina &sup, bool ivaIncluido, bool esPreticket);

// The page printer takes the ticket-size layout: the till prints its
// receipts through page printers (TicketDefWindows) and the name holds the
// ticket-printer keyword (NombreTicketWin2; an empty keyword is in every
// name).
bool EsPaginaFormatoTicket(App &app, const QString &impresora);

// The prepared document drawn with the ticket-size layout, flowing down
// the roll: its header (ImprimeCabeceraFormatoTicket), its lines from the
// header's height without page breaks, its totals (ImprimeTotalesTicket),
// all of the value `d` (without it, of DocumentoEnImpresion).
// A stored document printed from the customer accounts (CuentaCliente)
// takes the header of its stored record (ImprimeCabeceraFacturaGuardada)
// and its lines start below the invoice layout's header.
// Each block that fails is logged and the next one still prints.
void DibujaDocumentoFormatoTicket(App &app, SuperficiePagina &sup, const Documento &d, bool ivaIncluido, bool esPreticket);
void DibujaDocumentoFormatoTicket(App &app, SuperficiePagina &sup, bool ivaIncluido, bool esPreticket);

// The same as a drawn document of its own on the page printer `impresora`
// when it is installed, else on the current printer (ImpresorasSistema),
// with the ticket-size layout when that printer takes it;
// `tipo` names the document's PDF. False, with the day log, when it did
// not get through.
bool ImprimeDocumentoPagina(App &app, const QString &impresora, bool ivaIncluido, bool esPreticket, const QString &tipo);

// The prepared annulment drawn with the invoice-format layout: the stored
// document's header (ImprimeCabeceraFacturaTicketBai), its lines as stored
// (ImprimeLineasSimple) and its totals (ImprimeTotalesSimple). Each block
// that fails is logged and the next one still prints.
void DibujaAnulacionPagina(App &app, SuperficiePagina &sup);
// ImprimeDocumentoPagina for an annulment: DibujaAnulacionPagina, or the
// ticket-size layout on a printer that takes it.
bool ImprimeAnulacionPagina(App &app, const QString &impresora, bool ivaIncluido, const QString &tipo);

// Prints the document prepared in DocumentoImpreso, LineasImprimir,
// ListaTiposIva and EstadoTotalesVenta as the request asks, on the printer
// path of the request's printer, `copias` times: a port printer gets the port
// receipt on that port (the narrow receipt of the document value,
// ImprimirTicketEstrecho, on a short-receipt till), any other printer goes through
// ImprimirDocumentoImpresora. This is what the pay keys and the re-issue of
// a stored document call once they have prepared the document. False when a
// copy did not get through.
bool ImprimeDocumentoPorTipo(App &app, const PeticionImpresion &peticion);
// The same for the request of those arguments, on the printer of the kind.
bool ImprimeDocumentoPorTipo(App &app, const QString &tipo, bool preciosConIva, bool esPreticket, int copias = 1);

// After a stored document of that kind did not get through to its printer
// (its reason told already): asks "El documento no se ha impreso en la
// impresora <name>. ¿Desea intentarlo otra vez?"; true to print it again.
// Nothing is asked of a kind with no printer set, whose every print fails.
bool PreguntaRepetirImpresion(App &app, const QString &tipo);

// The prepared document drawn as a PDF file to be e-mailed: the e-mail
// layout's header (ImprimeCabeceraFacturaEmail), lines
// (ImprimeLineasFacturaPdf) and totals (ImprimeTotalesFacturaPdf), all of
// the document being printed (DocumentoEnImpresion), on the
// till's own PDF printer whatever ImpresoraFacturaPdf names, since the file
// is what is mailed (a print queue would give none). A block that fails is
// logged ("imprimir factura pdf" and the reason) and the next one still
// prints. The path of the complete file, or empty when none could be made
// (logged). `tipo` does not change what it draws.
QString ImprimirFacturaPdf(App &app, bool ivaIncluido, bool esPreticket, const QString &tipo);
// The same of the document `d` (a loaded budget: headed "Presupuesto" and
// its number, with its own lines and totals). An e-mail layout counted in
// characters (a slip layout, EsFormatoEnCaracteres) gives the slip's text
// rows drawn in a fixed-pitch font, amounts included.
QString ImprimirFacturaPdf(App &app, const Documento &d, bool ivaIncluido, bool esPreticket);

// The widest page a layout in centimetres is drawn on (an A4 page along
// its length).
inline constexpr double kAnchoMaximoPaginaCm = 29.7;
// The layout's paper is wider than any page in centimetres: its rows and
// columns are characters (the slip layouts, 40 columns and more).
bool EsFormatoEnCaracteres(const FormatoDocumento &f);

} // namespace tpv
