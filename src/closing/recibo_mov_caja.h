#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;

// What one cash movement receipt says. The amount is the movement's amount
// as text (printed with two decimals, "0,00" when empty); the concept the
// direction ("Salida de dinero de Caja" ...); the till is the number of the
// till the movement was recorded for, printed as its description.
struct ReciboMovimiento {
    QString importe;
    QString concepto;
    QString tipo;            // the movement type's description
    QString observaciones;
    QString caja;
};

// Prints the "Comprobante de movimientos de la caja" on this till's receipt
// printer PuertoTicket: a print-job printer ("OPOS" in its name) gets a job
// file, a ticket printer ("TICKET") a raw spooler job, a port ("LPT"/"COM",
// capitals) the raw text, any other name a page drawn on that printer (or
// on the current printer when none is installed by that name). A spooler
// printer that cannot be opened is reported on screen and prints nothing;
// a port or page that fails throws, so the caller can show why.
void ImprimeReciboMovimiento(App &app, const ReciboMovimiento &r);

// The print-job file of the receipt, handed to RutaOposTicket. Throws when
// the job cannot be written or handed over.
void ImprimeReciboMovimientoOpos(App &app, const ReciboMovimiento &r);

// The raw lines of the receipt (spooler and port), without the cut.
QStringList LineasReciboMovimiento(App &app, const ReciboMovimiento &r);

// Appends the receipt's 17 text lines for the e-mail outbox to LineasInforme.
void PreparaEmailMovimiento(App &app, const ReciboMovimiento &r);

} // namespace tpv
