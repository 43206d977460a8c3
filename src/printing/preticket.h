#pragma once

namespace tpv {

class App;

// The pre-ticket key of the sales screen (CmdF1): logs "Preticket de  " and
// the table, prints the bill of the open table (ImprimirPreticket), except
// on the orders table, which prints nothing here.
void CmdF1_Click(App &app);

// The bill of the open table before payment. It computes the VAT breakdown
// and totals, gives the table its document code (the stored one when the
// table was pre-ticketed before; else the next number of the till's series
// for the kind of the pre-ticket key, taken from the atomic counter, or
// "TA0" without a number under PreticketSinNumero), marks the table and its
// lines printed, prepares the document (DocumentoImpreso, LineasImprimir)
// and prints it NFacturasEmitirF1 times on the printer of its kind (a port
// receipt on PuertoTicket for a port printer, else
// ImprimirDocumentoImpresora). An empty table prints nothing. A failure
// writes "Err Preimp " and the reason to the day log and ends it.
void ImprimirPreticket(App &app, bool sinEnvioCocina);

} // namespace tpv
