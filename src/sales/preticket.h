#pragma once

#include <QString>

#include <functional>

namespace tpv {

class App;

// What the pre-ticket asks of the sales screen: its kitchen key, its table
// plan key, the refill of its order grid and the parking of the open table
// (which reloads the table). An empty one does nothing.
struct AccionesPreticket {
    std::function<void()> CmdCocina_Click;
    std::function<void()> CmdPlaning_Click;
    std::function<void()> Cargagrid;
    std::function<void()> AparcarTicket;
    // Stops (false) and starts again (true) the sales screen's tariff timer,
    // which waits while the bill is prepared and printed.
    std::function<void(bool)> ActivaTmrTarifa;
};

// The pre-ticket key of the sales screen (CmdF1): logs "Preticket de  " and
// the table. On the orders table it prints nothing: with lines and orders
// mode on, it runs the kitchen key. Elsewhere it first sends unsent lines to
// the kitchen when COCINA_COD_BARRAS and orders mode say so, prints the bill
// (ImprimirPreticket) and, with PRETI_PARK "S", parks the ticket of the
// default table working as bar, or opens the table plan on any other table.
void CmdF1_Click(App &app, const AccionesPreticket &acciones = {});

// The bill of the open table before payment. It sends unsent lines to the
// kitchen (unless `sinEnvioCocina`), computes the VAT breakdown and totals,
// gives the table its document code (the stored one when the table was
// pre-ticketed before; else the next number of the till's series for the
// kind of the pre-ticket key, taken from the counter in one atomic step, or
// "TA0" without a number under PreticketSinNumero), marks the table and its
// lines printed, prepares the document (DocumentoImpreso, LineasImprimir,
// ListaTiposIva, EstadoTotalesVenta) and prints it NFacturasEmitirF1 times
// on the printer path of its kind (ImprimeDocumentoPorTipo), or on
// `impresora` when one is named (the till's printer settings stay as they
// are); the print runs from the print queue. An empty table
// prints nothing. A failure writes "Err Preimp " and the reason to the day
// log and ends it.
void ImprimirPreticket(App &app, bool sinEnvioCocina, const AccionesPreticket &acciones = {},
                       const QString &impresora = {});

} // namespace tpv
