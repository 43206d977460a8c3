#pragma once

#include "closing/informe_x.h"

#include <QString>
#include <QStringList>

namespace tpv {

class App;

// The printed X report on a receipt printer: 40 characters a line, the
// print modes as ESC ! n inside the line they affect (one character per
// byte), operator names in the printer's code page.

// What the operator entered on the screen for the count.
struct ConteoPantallaX {
    bool Introducido = false;   // a count was taken on the screen
    bool PorMonedas = false;    // by denomination (else one amount)
    ConteoDinero Conteo{};      // the denominations, when by denomination
    double DineroEnCaja = 0;    // the cash cell: the expected cash until counted
};

// The cash count the report prints and stores, as the printed report reads
// it from the screen: counted cash, its difference from the expected cash.
CuadreX CuadreDeConteo(const ModeloX &m, const ConteoPantallaX &conteo);

// The lines of the full report (no line ends), up to the feed before the
// cut; the feed lines included.
QStringList LineasXPuerto(App &app, const ModeloX &m, const ConteoPantallaX &conteo);
// The short layout: the full report in the printer's smaller font (ESC ! 1,
// headings ESC ! 9), without the covers section, with its own cash-total
// texts and pauses (PausaImpresionX lines) between its parts.
QStringList LineasXPuertoCorto(App &app, const ModeloX &m, const ConteoPantallaX &conteo);
// The lines of the blind report: heading, count, counted cash, covers, feed.
QStringList LineasXCiegaPuerto(App &app, const ModeloX &m, const ConteoPantallaX &conteo);

// A line that is no text: the port printing waits PausaImpresion
// milliseconds there, so a slow printer keeps up with the short layout.
QString PausaImpresionX();

// Prints the lines on the receipt port PuertoTicket, each followed by CR LF
// (a PausaImpresionX line is a wait), then cuts the paper. False, with the reason in `error`, when the port
// could not be opened or written.
bool ImprimeLineasPuerto(App &app, const QStringList &lineas, QString &error);

// The full report for a raw printer known by name: the heading, the sales
// by operator and the cash totals in columns over the receipt width
// (AnchoTicket less MargenTicket), the other sections as on a port.
QStringList LineasXSpool(App &app, const ModeloX &m, const ConteoPantallaX &conteo);
// Prints the lines as one raw spooler job on the printer PuertoTicket,
// then cuts the paper; with `logo`, the ticket logo stored in the printer
// goes first. False, with the reason, when the job failed.
bool ImprimeLineasSpool(App &app, const QStringList &lineas, QString &error, bool logo = false);
// The same lines written into the raw job already open, then the cut.
void EscribeLineasSpool(App &app, const QStringList &lineas, bool logo = false);

// One element of a print-job file: kind, size, alignment and text.
struct ElementoOpos {
    int Tipo = 1;
    int Tamano = 1;
    int Alineacion = 2;
    QString Texto;
};

// The X report as print-job elements for an OPOS receipt printer, ending
// with the cut: the full job (sections of the port layout without
// separators, empty lines or print modes) or the blind one (heading and
// count, centred).
QList<ElementoOpos> ElementosXOpos(App &app, const ModeloX &m, const ConteoPantallaX &conteo, bool ciega);
// Writes the elements as a job file in the program folder and hands it to
// the receipt printer's job folder. False, with the reason, when a line
// could not be written or the hand-over failed.
bool ImprimeElementosOpos(App &app, const QList<ElementoOpos> &elementos, QString &error);

// The first three letters of the receipt printer are "LPT" or "COM".
bool EsPuertoTicket(const QString &puerto);

} // namespace tpv
