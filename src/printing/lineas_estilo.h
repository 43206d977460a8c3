#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tpv {

class PuertoImpresora;

class App;
class SuperficiePagina;
struct ElementoOpos;

// A printed document as one list of styled lines, made once by a layout
// from the document value and rendered by every route: ESC/POS bytes for a
// port or a raw spooler job (EscPosImpreso), the elements of a print-job
// file (ElementosOposImpreso), a drawn page or PDF (DibujaImpreso). The
// text is ordinary text; the code page is the renderer's business.

enum class AlineacionImpresa { Izquierda, Centro, Derecha };

enum class ClaseLineaImpresa {
    Texto,         // one row of text
    Qr,            // a QR code of `texto`
    CodigoBarras,  // an EAN-13 barcode of `texto` (12 or 13 digits)
    Corte,         // the paper is fed and cut
};

struct EstiloImpreso {
    bool negrita = false;
    bool dobleAncho = false;
    bool dobleAlto = false;
    AlineacionImpresa alineacion = AlineacionImpresa::Izquierda;
    bool operator==(const EstiloImpreso &) const = default;
};

// A stretch of a text line in a print mode of its own: the mode byte of the
// receipt layouts that change it within a line (ESC ! n: 1 font B, 8
// bold, 16 double height, 32 double width, 128 underline; 0 plain), or
// kModoSigue to go on in the mode in force. A mode set stays in force on
// the lines after it until a segment sets another.
inline constexpr int kModoSigue = -1;
// The bits of a mode byte, for the layouts that name them.
inline constexpr int kModoFuenteB = 1;
inline constexpr int kModoNegrita = 8;
inline constexpr int kModoDobleAlto = 16;
inline constexpr int kModoDobleAncho = 32;
inline constexpr int kModoSubrayado = 128;
struct SegmentoImpreso {
    QString texto;
    int modo = kModoSigue;
    bool operator==(const SegmentoImpreso &) const = default;
};

struct LineaImpresa {
    ClaseLineaImpresa clase = ClaseLineaImpresa::Texto;
    QString texto;
    EstiloImpreso estilo;
    // A text line made of segments: `texto` is their texts in a row, and
    // the segments' modes stand in for `estilo`'s bold and size.
    QList<SegmentoImpreso> segmentos;
    // A QR's module in printer dots on the routes that send the printer's
    // own QR command; 0 the route's own size.
    int modulo = 0;
    bool operator==(const LineaImpresa &) const = default;
};

// The styled lines of one document and the width its layout was made for.
struct DocumentoEstilo {
    int columnas = 42;
    QList<LineaImpresa> lineas;
    // Where a writer that streams to a slow printer waits PausaImpresion:
    // before the line of each index (lineas.size(): after the last one).
    // The other renderers ignore them.
    QList<qsizetype> pausas;

    DocumentoEstilo &linea(const QString &texto = {}, const EstiloImpreso &estilo = {});
    DocumentoEstilo &negrita(const QString &texto);
    DocumentoEstilo &centrada(const QString &texto, bool negrita = false);
    DocumentoEstilo &doble(const QString &texto, AlineacionImpresa alineacion = AlineacionImpresa::Izquierda);
    DocumentoEstilo &regla(QChar c = u'-');
    DocumentoEstilo &qr(const QString &datos);
    // A QR of `modulo` dots a module in `alineacion`.
    DocumentoEstilo &qr(const QString &datos, AlineacionImpresa alineacion, int modulo);
    DocumentoEstilo &codigoBarras(const QString &codigo);
    DocumentoEstilo &corte();
    // A wait of the port writer before the next line.
    DocumentoEstilo &pausa();
    // A text line of segments, in `alineacion`.
    DocumentoEstilo &segmentos(const QList<SegmentoImpreso> &segmentos,
                               AlineacionImpresa alineacion = AlineacionImpresa::Izquierda);
    // A line in the print mode in force; a line in `modo` that leaves
    // `despues` in force.
    DocumentoEstilo &sigue(const QString &texto);
    DocumentoEstilo &enModo(int modo, const QString &texto, int despues = 0);
    bool operator==(const DocumentoEstilo &) const = default;
};

// Single text lines of segments, for the routes that write a print line
// by line: a line of `segmentos` in `alineacion`; a line of `texto` in
// `modo` that leaves `despues` in force; a line that only sets `modo`.
LineaImpresa LineaSegmentos(const QList<SegmentoImpreso> &segmentos,
                            AlineacionImpresa alineacion = AlineacionImpresa::Izquierda);
LineaImpresa LineaEnModo(int modo, const QString &texto, int despues = 0);
LineaImpresa CambioModo(int modo);

// The texts of the lines, one a row (a QR as "[QR] " and its data, a
// barcode as "[EAN] " and its code, a cut as "----- corte -----"), for
// logs, screens and tests.
QStringList TextosImpreso(const DocumentoEstilo &doc);

// The lines as text for the writers that take a receipt as text lines
// (a port's or a raw job's line writer): each segment's mode as its ESC !
// command (escpos::printModeText) before its text; a line without
// segments its text alone; a QR, barcode or cut line nothing (an empty
// row).
QStringList LineasConModos(const DocumentoEstilo &doc);
// One line as LineasConModos writes it.
QString LineaConModos(const LineaImpresa &linea);

// The lines as one text for a port that takes the receipt as text (one
// character a byte): each row of LineasConModos ended by CR LF, but a QR
// line as the printer's own QR command (its alignment, the symbol of its
// data in its module size, 4 dots when it has none, the alignment back to
// the left) before the CR LF, a barcode line as the printer's EAN-13
// command, and a cut line nothing (the writer cuts as the printer model
// does).
QString TextoConModos(const DocumentoEstilo &doc);

// The ESC/POS bytes of the document in the body's table (escpos::kBodyPage),
// without the job start: a line's alignment, bold and double size are set
// before it and put back after it, a segment's mode (ESC !) before its
// text, a QR in its module size (4 dots when it has none); a cut line writes `corte` (the printer model's cut bytes) after a
// feed of four lines.
QByteArray EscPosImpreso(const DocumentoEstilo &doc, const QByteArray &corte);

// The document as print-job file elements: text rows by their size (1
// plain, 2 bold, 3 double height, 4 double size; a line of segments the
// largest size among its printed segments' modes) and alignment, the QR as
// kind 6, the barcode as kind 5, the cut as 99.
QList<ElementoOpos> ElementosOposImpreso(const DocumentoEstilo &doc);

// Draws the document on a page from (x, y) twips in a fixed-pitch font
// ("Courier New", 9 points; double size at 18), a row under the other; the
// columns of the layout fill the width its characters take; the segments
// of a line one after the other, each in its mode's weight and size. A barcode is
// drawn by ImprimeCodigoBarrasEnPagina, a QR as its picture, 3 cm wide and
// centred (as text only when its data cannot be encoded). Breaks the page when a row would
// pass its bottom. Gives the y after the last row.
double DibujaImpreso(App &app, SuperficiePagina &sup, const DocumentoEstilo &doc, double x = 283, double y = 283);

// The document on a port or device file: the ESC/POS bytes after the job
// start, the model's cut at each cut line, a wait of PausaImpresion at
// each of its pauses so the printer keeps up. False, told to the user
// ("Fallo al Imprimir ," and the reason) and in the day log, when the port
// cannot be opened or does not take the bytes. `antes` writes what goes
// first on the open port (a stored logo).
bool ImprimeEstiloEnPuerto(App &app, const QString &puerto, const DocumentoEstilo &doc,
                           const std::function<void(PuertoImpresora &)> &antes = {});

// Prints the document on `impresora` by its route (RutaDeImpresora): a port
// gets the ESC/POS bytes with the model's cut, a raw spooler printer the
// same bytes as one job, a print-job printer its elements, any other
// printer the drawn page (the PDF printer a PDF file named `nombrePdf`).
// An empty name prints on PuertoTicket. False, told as the routes tell,
// when it did not get through.
bool ImprimeDocumentoEstilo(App &app, const QString &impresora, const DocumentoEstilo &doc,
                            const QString &nombrePdf = QStringLiteral("Ticket"));

} // namespace tpv
