#pragma once

#include "core/totales_documento.h"

#include <QStringList>

namespace tpv {

class App;

// The status report of every till's open period, queued in the e-mail
// outbox at the interval ENVIO_TIEMPO_CAJAS (hours) within the hours
// ENVIO_HORARIO_CAJAS: per till with sales, its sales by payment method and
// total, its money in and out and its cash collections; the total of all
// tills; the sales still open (open tables, parked tickets and orders).

// The report lines (element 0 empty, as the outbox takes them).
QStringList InformeEstadoCajas(App &app);

// Appends the open-sales block to `lineas`: each open table with an amount
// above 0, the parked tickets and parked orders, and, when any is pending,
// the closed-plus-pending sum with `totalCerrado`.
void AgregaVentasPendientesInforme(App &app, Centimos totalCerrado, QStringList &lineas);

// Builds the report and writes it to the outbox with the subject
// "Estado caja  ", the establishment name and the date and time. A failure
// is logged ("Error al imprimirEmailTodasCajas ") and writes nothing.
void imprimirEmailTodasCajas(App &app);

// Sends the report when it is due: the last sending (ULTIMO_ENVIO_CAJAS;
// one interval ago when missing or no date) plus the interval has passed
// and the time is within the sending hours. The time of sending is stored
// then, also when the report failed.
void EnviaEstadoCajas(App &app);

} // namespace tpv
