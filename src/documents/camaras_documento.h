#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tpv {

class App;

// One event for the CCTV link: its kind and its ten texts, in the order
// EnviaEventoCamaras takes them.
struct EventoCamaras {
    short tipo = 0;
    QStringList textos;
};

// The events that tell the CCTV system of the document being printed
// (DocumentoImpreso, its lines LineasImprimir), read from the print state:
// - camera system 3 (CamaraSegurTipo): one event of kind 15 whose text
//   joins the header line ("Ticket " + short number + " " + operator, ...),
//   the order number in orders mode, the customer, the covers, and, unless
//   `preticket`, the sale lines (quantity and description cut to 25
//   characters, then the amount) and the payment lines, as
//   L1 "||" L2 "|" ... "#" description "|" L2 "|" ...;
// - any other system: the document (kind 2 "Ticket:" + short number, or
//   kind 22 "Recibo mesa" for a table receipt), then kind 22 events for the
//   order number, the customer's name, the covers and the payment.
// The payment lines: "FORMA PAGO Forma de cobro CREDITO" for a sale on
// credit; "COBRADO" and, unless the change was left, "DEVOLUCION" with the
// amounts handed over and given back when the payment recorded them (never
// for a delivery note); otherwise, on system 3, "FORMA PAGO" and the method.
// Every split part is its own stored document with its own amounts, so
// nothing is divided again. Throws db::DbError when the customer cannot be
// read.
QList<EventoCamaras> EventosDocumentoCamaras(App &app, bool preticket);

// Sends those events while the camera link is on (nothing otherwise), each
// as soon as it is made. A failure stops it and goes to the day log
// ("error camaras "); the events sent before it stay sent and the sale
// goes on. Never throws.
void EnviaDocumentoCamaras(App &app, bool preticket);

// Every line of the stored document `codigo` as an event of kind 6 (code,
// amount, quantity, unit price, description, the line's operator, table
// twice, till), while the camera link is on; a line of quantity 0 gives
// the unit price 0,00 and the lines after it are still sent. A failure goes
// to the day log ("error camaras "); never throws.
void EnviaLineasCamaras(App &app, const QString &codigo);

// The CCTV events of an issued document, read from the stored document,
// while the camera link is on (nothing otherwise):
// - EnviaCamarasAnulacion: the annulling document `codigo` as one event of
//   kind 3 ("AnulaTicket": code, total, "1", total, operator's name, table
//   twice, till, "-"), then its lines through EnviaLineasCamaras;
// - EnviaCamarasCopia: a copy printed again, one event of kind 21
//   ("RepiteTicket") laid out as the annulment's.
// A failure goes to the day log ("error camaras"); never throws.
void EnviaCamarasAnulacion(App &app, const QString &codigo);
void EnviaCamarasCopia(App &app, const QString &codigo);

} // namespace tpv
