#pragma once

#include "core/documento.h"
#include "printing/lineas_estilo.h"
#include "state/centimos.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace tpv {

class App;
struct FormatoDocumento;

// A sales document printed as plain text lines on a slip printer, laid out
// by the invoice layout read as characters: a field's Fila and Columna are
// its row and column, its Alto the width it may take. The layout's three
// sections fill three text grids (RellenaRejillasTexto), each row of a grid
// is composed into one line (ComponeFilaTexto), and the lines make the
// slip's pages (PaginasDocumentoTexto), written to the invoice port
// (ImprimeDocumentoTexto).

// One cell of a text grid: the text that starts in its column.
struct CeldaTexto {
    QString Texto;         // empty: a free cell
    bool Negrita = false;  // the field is bold: its whole row prints in double height
    bool EsNumero = false; // right-aligned within Ancho
    short Ancho = 0;       // characters the text may take; 0 or less: no limit
    bool Ajusta = false;   // a description: a longer text goes on in the rows below, whole
    bool operator==(const CeldaTexto &) const = default;
};

// Rows, then columns, both from 0.
using RejillaTexto = QList<QList<CeldaTexto>>;

// The three grids of one document: the header and footer grids have a row
// for each row of their section (0 to its height); the body grid one row a
// document line (row 0 stays empty). Every row has AnchoPapel + 1 columns.
struct RejillasTexto {
    RejillaTexto RejillaCabecera;
    RejillaTexto RejillaCuerpo;
    RejillaTexto RejillaPie;
    int CabeceraAlto = 0;
    int CuerpoAlto = 0;
    int PieAlto = 0;
    int AnchoPapel = 0;
};

// One composed row: its text without line end, and whether a printed cell
// of it is bold.
struct FilaTexto {
    QString Texto;
    bool Negrita = false;
    bool operator==(const FilaTexto &) const = default;
};

// What the slip prints besides the document value: the moment of the print
// decides these.
struct DatosDocumentoTexto {
    QString formaPago;   // FORMAPAGO; empty leaves its cell as it was
    std::optional<Centimos> entregado;  // ENTREGADO; none leaves its cell empty
    std::optional<Centimos> cambio;     // DEVOLUCION; none leaves its cell empty
    bool sinValorar = false;  // no amounts: no prices, totals or payment
    QString impresora;        // the printer it goes to; "" the invoice printer ImpresoraFactura
};

// A layout measure as a whole number: to the nearest, halves to the even
// neighbour.
int MedidaTexto(double medida);

// The grids of the document: header fields by their row, body fields on
// every line, footer fields by their row. A field outside its grid is not
// placed; a later field on a cell replaces the earlier one; the fields the
// text mode cannot draw (boxes, lines, logos) and the kinds it does not
// know leave the grid as it is. The customer's texts and discount come from
// the customer row (DESCUENTO of a document without customer is the
// document's own discount); a CABECERAn field prints the till's receipt
// header line it holds, when that line is shown; BASE and IVA are the sums of the document's own
// breakdown (each rate's base and VAT, as CalculaTotales gives them).
// Without amounts (sinValorar) the prices of the lines and the footer's
// totals and payment fields are left out.
RejillasTexto RellenaRejillasTexto(App &app, const Documento &d, const FormatoDocumento &formato,
                                   const DatosDocumentoTexto &datos);

// Row `fila` of the grid as one line: from column 0, a cell with text adds
// its text (a number right-aligned to its width and never cut, any other
// text cut to its width) and skips the columns it covers, a free cell adds
// a blank; at most `anchoPapel` steps (a row of free cells is that many
// blanks). The last piece is added whole,
// so a line may run past the paper.
FilaTexto ComponeFilaTexto(int fila, const RejillaTexto &rejilla, int anchoPapel);

// The slip's pages, each as styled lines (a bold row in double height):
// every header row, `CuerpoAlto` body rows (the last page padded with empty
// rows), and on the last page every footer row. A document of no lines is
// one page. A blank header row of a continuation page is an empty line.
QList<DocumentoEstilo> PaginasDocumentoTexto(const RejillasTexto &r);

// The bytes of the pages for the slip printer: the job start, then per
// page the slip selected (ESC c 0 4, a line), the small font (ESC ! 1), its
// rows (a double-height row framed by ESC ! 17 and ESC ! 1) and the
// receipt paper selected again (ESC c 0 2), which ejects the slip.
QByteArray BytesDocumentoTexto(const QList<DocumentoEstilo> &paginas);

// The document printed in text mode on the invoice port ImpresoraFactura,
// every page on that port; an invoice printer that is a print queue, not a
// port, gets the same bytes as one raw job. When the program or another holder keeps that
// port busy, the user is told and the document goes to the receipt port
// PuertoTicket; with no receipt port to go to, the user is told it was not
// printed. A port that cannot be opened or does not take the bytes is told
// as "Fallo al Imprimir ," and the reason. False when it was not printed.
bool ImprimeDocumentoTexto(App &app, const Documento &d, const DatosDocumentoTexto &datos);

// The document being printed (DocumentoEnImpresion, with its equal lines
// grouped) with the payment texts of the print in progress; without
// amounts when SinValorar is set, which is cleared by the print; on
// `impresora` when named.
bool ImprimeDocumentoTexto(App &app, bool PreciosConIva, const QString &impresora = {});

// Text mode is the document's print: the printer chosen is "SLIP", or an
// invoice whose printer is a port on a till with FacturasSlip on.
bool UsaDocumentoTexto(App &app, const QString &tipo, const QString &impresora);

} // namespace tpv
