#pragma once

#include <QString>

namespace tpv {

class App;

// The payment receipt of a collection ("RECIBO TRANSACCION"): the ticket
// header texts, the customer, the document number, today's date and time,
// the amount paid and the payment method, the ticket footer texts. Printed
// on the receipt printer PuertoTicket by the route its name selects; the
// port, spooler and print-job routes print only while ReciboCaja is "SI",
// the drawn page always. A spooler printer is opened either way, and one
// that cannot be opened is told ("La impresora <name> no esta reconocida O
// DISPONIBLE"). No printer set: nothing. A failure is shown in the system's
// critical box "Fallo" as "no se pudo impirmir comprobante pago" with the
// reason; the payment
// itself is never affected and nothing reaches the caller. `clientePagina`,
// when given, is the name the drawn page shows instead of `cliente`.
void ImprimeComprobantePago(App &app, const QString &documento, const QString &importe, const QString &formaPago,
                            const QString &cliente, const QString &clientePagina = {});

} // namespace tpv
