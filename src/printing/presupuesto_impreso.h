#pragma once

#include "state/formato_factura.h"

#include <QString>
#include <functional>
#include <optional>
#include <QStringList>

namespace tpv {

class App;
class SuperficiePagina;
struct Documento;
struct DocumentoEstilo;

// What a loaded budget prints besides the shared print data.
// Reached through app.state<DatosPresupuestoImpreso>().
struct DatosPresupuestoImpreso {
    QString Telefono;
    QString Observaciones;   // as stored: marks, "*", the typed text
    bool IvaIncluido = true; // the budget's VAT is 0
};

// Budgets printed: a stored budget loaded into the print data and sent to
// the printer chosen on the budget screen.

// Loads the stored budget into DocumentoImpreso (type "P", its number,
// customer, phone, day, time, operator, observations and total),
// LineasImprimir (from index 1; a line with a discount is described
// ".Dto. " + discount + "% " + description, cut to 50 characters) and the
// VAT breakdown and totals of its lines, prices counting as VAT-inclusive
// when the budget's VAT is 0. Gives the budget as its document value
// (LeeDocumento of "PRE" + number, its lines described as LineasImprimir
// are), which the drawn layouts' header and the mailed PDF print; nothing, leaving the print data as they were, when there is no
// such budget or it has no lines. Throws db::DbError.
std::optional<Documento> CargaPresupuestoImprimir(App &app, qint64 npre);

// The loaded budget as the lines of the wide text layout of a ticket
// printer: header rows, customer, number and date, operator, column
// heading, lines (with unit prices in the small font when ImprimePUnitario
// is on), the VAT pairs and the total (none without a pair), an empty line
// for each shown footer row, the blank feed. Overwrites
// FechaDocumento with date and time when ImprimeHora is on. Throws
// db::DbError (the customer's look-up).
QStringList ImprimePresupuestoSpool(App &app);
// The same layout as styled lines, its mode changes within a line as
// segments (ImprimePresupuestoSpool is its LineasConModos).
DocumentoEstilo EstiloPresupuestoSpool(App &app);
// The wide layout written to a port (COM, LPT): as the raw printer's, but
// observations without a "*" print nothing, the number line and
// " Atendido por " always print, the total prints without a VAT breakdown
// too, and the shown footer rows print their texts (the raw printer's
// leaves an empty line for each).
QStringList ImprimePresupuestoTexto(App &app);
DocumentoEstilo EstiloPresupuestoTexto(App &app);

// The loaded budget as the short text layout of a ticket printer (a till
// with TicketCorto): header rows in font B, the customer, the day, number
// and operator, the column heading and the 42-column lines in font A, the
// VAT pairs and the total in double height, a PausaImpresionX line, the
// footer rows, the blank feed. Overwrites FechaDocumento as the wide
// layout does. Throws db::DbError (the customer's look-up).
QStringList ImprimePresupuestoTextoCorto(App &app);
// The same layout as styled lines (the pause a plain line of its own).
DocumentoEstilo EstiloPresupuestoTextoCorto(App &app);

// The lines block of a budget drawn with a layout: one row per line of
// LineasImprimir by the body fields ("TEXTO", "CANTIDAD" with its text
// after the number, "DESCRIPCION" with the line's remark "   -" on a row of
// its own under it, "IMPORTE" unless SinValorar, "PUNITARIO",
// "DTO_UNITARIO" the percentage of the description's ".Dto. " prefix, which
// such a layout then leaves out of the description), from `filaInicio`,
// 0.5 cm a row. Leaves the row after the last line and the summed amounts
// in EstadoBloquesImpresion. With a body height, a line that leaves the
// body full while lines remain breaks the page: `cabecera` draws the
// header again, the "SUMAYSIGUE" field prints its text and the sum so far,
// and the lines go on 0.5 cm under the header height.
void ImprimeLineasPresupuesto(App &app, SuperficiePagina &sup, const DisenoFormato &diseno, double filaInicio,
                              double altoCuerpo = 0, const std::function<void()> &cabecera = {});
// The totals block of the ticket-size layout: its footer fields floating
// under the lines (the highest 1 cm under them): "TEXTO", "TOTAL", one
// "IVA" row ("cuota al tipo%") and one "BASE" row for each rate with a
// base, 0.5 cm apart, "LINEA"; then the footer lines "PIE1" to "PIE6" that
// the ticket definition's lines 1 to 6 switch on, centred. An "IVA" field
// narrower than a rate's row is widened in the loaded layout. Clears
// SinValorar. Gives the lowest row reached.
double ImprimeTotalesPresupuestoTicket(App &app, SuperficiePagina &sup);
// The totals block of the invoice format: the same footer fields of the
// invoice layout, each at its own row. Clears SinValorar.
void ImprimeTotalesPresupuestoFactura(App &app, SuperficiePagina &sup);
// The loaded budget `d` drawn with the ticket-size layout, flowing down the
// roll: the ticket-size header of `d`, the lines, the totals.
void DibujaPresupuestoFormatoTicket(App &app, SuperficiePagina &sup, const Documento &d);
// The loaded budget `d` drawn with the invoice format: the invoice header
// of `d` (on every page), the lines with their page breaks, the totals.
void DibujaPresupuestoFactura(App &app, SuperficiePagina &sup, const Documento &d);

// Prints the stored budget on `impresora`: a port ("LPT"/"COM") or a raw
// ticket printer (name holding "TICKET" or "OPOS") gets the text layout
// (the short one on a TicketCorto till),
// with the ticket logo first when `logo`; a page printer of the ticket
// size (with TicketDefWindows) the ticket-size layout; any other name the
// invoice format, on the printer of that name when it is installed (it
// becomes the current one), else on the current one. The short layout on a
// raw printer takes the budget's logo, as on a port; the wide one the
// ticket's.
// False, with the reason in `error`, when nothing was printed.
bool ImprimePresupuesto(App &app, qint64 npre, bool logo, const QString &impresora, QString &error);

// The stored budget drawn as a PDF file for e-mailing; its path, or empty
// when none could be made.
QString PdfPresupuesto(App &app, qint64 npre);

} // namespace tpv
