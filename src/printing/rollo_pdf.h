#pragma once

#include "platform/print_output.h"
#include "printing/esc_pos.h"

#include <QList>
#include <QString>

#include <optional>

namespace tpv {

class App;

// The width of the receipt roll the PDF printer draws tickets on.
inline constexpr double kAnchoRolloMm = 80;

// The lines of a raw receipt drawn as the receipt printer prints them on
// the page the output has begun (as wide as the roll): a fixed-width font
// sized so that `columnas` characters fill the printable width, bold, double
// width and double height lines as the printer makes them.
void DibujaRollo(platform::PageOutput &salida, const QList<escpos::PrintedLine> &lineas, int columnas);

// The same page written as the PDF file `ruta` (its title `titulo`) with
// the roll's fonts embedded from the subset kept for the process, without
// drawing it through the PDF engine: the same page size, positions and
// glyphs. Nothing (and no file) when a line holds a sign the kept fonts
// lack; the receipt is then drawn with DibujaRollo. Written under the
// temporary name `parcial` when given (EscribeFicheroImpreso).
std::optional<platform::PrintResult> EscribeRolloPdf(const QString &ruta, const QString &titulo,
                                                     const QList<escpos::PrintedLine> &lineas, int columnas,
                                                     const QString &parcial = QString());

// The length in millimetres of the roll those lines take.
double LargoRolloMm(const QList<escpos::PrintedLine> &lineas, int columnas);

// The prepared sales ticket on the PDF printer as a receipt printer prints
// it: the raw receipt of the ticket route (header lines, lines, totals,
// paid and change, operator, footer) on one PDF page of the roll's width
// and the receipt's length, a file of the PDF printer named "Ticket" (or
// "Preticket"). False, with the failure in the day log, when it could not
// be made.
bool ImprimeTicketRolloPdf(App &app, bool ivaIncluido, bool esPreticket);

} // namespace tpv
