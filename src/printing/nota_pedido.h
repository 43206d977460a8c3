#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tpv {

class App;
struct ElementoOpos;

// The order note of a customer order on the receipt printer PuertoTicket:
// the order number as a title, the date and time, and the customer's name,
// address and phone (EstadoClienteVenta); the port and raw routes add the
// preparation time (EstadoVenta::HoraPreparacionPedido) when there is one.
// Any failure is written to the day log ("Error al imprimir pedido ...")
// and the caller goes on; a raw printer that cannot be opened is told.
void ImprimeNotaPedido(App &app, const QString &cliente, const QString &numero);

// The note as a print-job file for the companion print program. Throws on
// a job that does not get through.
void ImprimeNotaPedidoOpos(App &app, const QString &cliente, const QString &numero);

// The contents of each route, as printed.
QList<ElementoOpos> ElementosNotaPedido(App &app, const QString &numero);
QStringList LineasNotaPedidoPuerto(App &app, const QString &numero);
QStringList LineasNotaPedidoSpool(App &app, const QString &numero);

} // namespace tpv
