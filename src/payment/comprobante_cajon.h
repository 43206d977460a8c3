#pragma once

#include <QString>

namespace tpv {

class App;

// The "Comprobante de movimientos de la caja": the receipt of every cash
// movement the till books because of the cash machine, printed on the
// receipt printer PuertoTicket (raw through the spooler for a ticket
// printer, raw to a COM/LPT port, else drawn on the current printer), or
// appended as text to the report-lines buffer for the e-mail outbox.
// Amounts are euros as text, shown with two decimals.

// Never reports an error: a receipt that cannot be printed never stops the
// booking that asked for it.
void ImprimeComprobanteMovimiento(App &app, const QString &observaciones, const QString &concepto,
                                  const QString &importe);
// The options menu's copy with a kind-of-movement line; errors reach the caller.
void ImprimeComprobanteCuadre(App &app, const QString &importe, const QString &tipo, const QString &concepto,
                              const QString &observaciones);
void AgregaComprobanteInforme(App &app, const QString &importe, const QString &concepto,
                              const QString &observaciones);
void AgregaComprobanteCuadreInforme(App &app, const QString &importe, const QString &tipo,
                                    const QString &concepto, const QString &observaciones);

} // namespace tpv
