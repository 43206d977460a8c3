#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;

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
// when the budget's VAT is 0. False, leaving the print data as they were,
// when there is no such budget or it has no lines. Throws db::DbError.
bool CargaPresupuestoImprimir(App &app, qint64 npre);

// The loaded budget as the lines of the wide text layout of a ticket
// printer: header rows, customer, number and date, operator, column
// heading, lines (with unit prices in the small font when ImprimePUnitario
// is on), the VAT pairs and the total, the blank feed. Overwrites
// FechaDocumento with date and time when ImprimeHora is on. Throws
// db::DbError (the customer's look-up).
QStringList ImprimePresupuestoSpool(App &app);

// Prints the stored budget on `impresora`: a port ("LPT"/"COM") or a raw
// ticket printer (name holding "TICKET" or "OPOS") gets the text layout,
// with the ticket logo first when `logo`; any other name the drawn page.
// False, with the reason in `error`, when nothing was printed.
bool ImprimePresupuesto(App &app, qint64 npre, bool logo, const QString &impresora, QString &error);

// The stored budget drawn as a PDF file for e-mailing; its path, or empty
// when none could be made.
QString PdfPresupuesto(App &app, qint64 npre);

} // namespace tpv
