#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "state/centimos.h"
#include "state/estado_cierre_venta.h"

namespace tpv {

class App;
class FrmCobrar;

// Closing the open table (MesaActual) into a stored sales document: the pay
// key CmdF12 through the payment screen, the quick cash key FpContado in
// one touch.
//
// One sale, one transaction on Connection1: the table's row is locked first
// (so two tills never close the same table) and its lines must still be the
// ones charged, then the number is taken from its counter, the header, the
// lines, the payment rows and the table's reset and emptying are written,
// and everything commits together or not at all; the document itself is
// a Documento value written by GrabaDocumento (core/documento.h), the
// vouchers and balances the payment chose written with it. Lines changed
// by another till meanwhile roll the sale back: the payments are returned,
// the table is loaded again and the payment screen opens with the new
// total. A connection
// lost on the way rolls the sale back too; once reconnected the sale is
// stored again from the start, once, and when that cannot be done the
// payments are returned and the operator told that the sale was not stored.
// The drawer, the printer and the customer display act after the commit; a
// print failure is reported and the sale stays stored.

// How a closing ended.
enum class FinCierre : int {
    Cobrada,       // the document is stored and the table closed
    Cancelada,     // the payment screen was left: nothing changed
    SinLineas,     // the table had no lines: it was closed without a document
    MesaVaciada,   // another till emptied the table meanwhile: reloaded, nothing stored
    Fallida,       // the closing failed and was rolled back (the user has been told)
    Aparcada,      // the cash machine's collection was cancelled: the lines parked, the table closed
};

// The prices of the table include VAT: the place's IvaIncluido, inverted by
// the table's DesactivaIva. Throws db::DbError.
bool PreciosConIva(App &app, const QString &mesa);

// Asked by the pay keys after their automatic kitchen send: whether the
// send's claim of the table's lines (taken under the table's lock) found
// the table emptied by another till. Then nothing was sent, the screen's
// lines were dropped, and the operator is told what the other till did;
// with no send due the closing's locked read finds it.
bool MesaVaciadaAlEnviar(App &app);
// After a pay key's closing: a table the closing found emptied by another
// till while this one still showed dishes not sent (no automatic send was
// due) is told as MesaVaciadaAlEnviar tells it. Answers `fin`.
FinCierre AvisaMesaVaciadaAlCobrar(App &app, FinCierre fin, bool platosSinEnviar);

// The pay key: totals the sale, runs the payment screen and stores the
// document. Never throws: failures are shown and logged ("Error al cerrar
// ventas ").
FinCierre CobraMesa(App &app);
// The partial payment key: the operator picks lines and quantities of the
// table, the payment screen collects them and they are stored as one
// document, numbered like any sale; in the same transaction the picked
// quantities leave the table, which stays open with the rest and is loaded
// again. Cancelling, or a failure, leaves the table as it was. The key
// first asks RechazaCobroParcial.
FinCierre CobraParcial(App &app);
// Whether the partial payment key refuses the open table (QR payments
// already received for its document, or the orders table in orders mode),
// with its notice; the key asks before anything is sent to the kitchen.
bool RechazaCobroParcial(App &app);
// Whether the open table is the orders table in orders mode, which the
// partial payment, quick cash and card keys refuse ("Boton no habilitado en
// pedidos, seleccione preticket" told); the keys ask before anything is
// sent to the kitchen.
bool RechazaMesaPedidos(App &app);
// The quick cash key: the same close as cash for the whole amount, without
// the payment screen ("Error pago contado ").
FinCierre CobraContado(App &app);
// The card key: the same close as the quick cash key, paid by card ("TAR")
// for the whole amount, the card terminal charging it when the sale is
// stored. A QR payment already received for the table, a customer paying
// the equivalence surcharge, a delivery note assigned before and paid on
// the spot, or more than one event ticket go to the payment screen
// instead. Charged through the terminal it prints the receipt when cash
// sales print (ImprimeContado); recorded by hand, as the till prints.
FinCierre CobraTarjeta(App &app);
// Whether the card key hands the open table to the pay key before anything
// else: a QR payment already received for its document, or a customer
// paying the equivalence surcharge; also on the orders table, which the
// card key itself refuses.
bool TarjetaSoloPorPantallaCobro(App &app);
// The charge of an order at once (also on the orders table): its lines not
// yet sent go to the kitchen by themselves first (EnvioAutococina), then
// the same close as cash, paid with method `forma` ("CON" when empty) for
// the whole amount; a method whose print type is "A" closes the sale as a
// delivery note. A failure is logged as the quick cash key's ("Error pago
// contado ").
FinCierre CobraPedidoOnline(App &app, const QString &forma);

// What a closing with a chosen date made: the delivery note's code, or why
// not (`rechazo`: the budget was served already, in the words to tell;
// `error`: the failure's text). Nothing is stored when one is set.
struct AlbaranConFecha {
    QString codigo;
    Centimos total = 0;  // the delivery note's amount
    QString rechazo;
    QString error;
};

// The closing with a chosen date, what the several-budgets key runs for
// each budget: budget `npre` closed without the payment screen as a
// delivery note ("A") on credit ("CRE") of its own customer, lines and
// prices, its header dated `momento` to the minute, then printed on the
// delivery-note printer, no drawer opened. The open table is not touched.
// Its number comes from the counters as any other; it stays in the open
// period and the next closing.
AlbaranConFecha CobraConFecha(App &app, qint64 npre, const QDateTime &momento);

} // namespace tpv
