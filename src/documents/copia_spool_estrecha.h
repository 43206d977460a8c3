#pragma once

#include <QString>
#include <QList>
#include <QStringList>

#include <utility>

namespace tpv {

class App;

// The narrow layout of a stored document printed again on a raw spooler
// receipt printer (TicketCorto): the document prepared in DocumentoImpreso,
// LineasImprimir and ListaTiposIva, in the printer's small font, 40
// columns: header lines of the till and of the table's place, the customer
// block with points, prepaid balance and remarks, title, table and waiter,
// the banner of the document it annuls, the validity of its vouchers, the
// lines (a "W" line of amount 0 left out, a "Z" line as a note, an invited
// line with the invitation word as amount), payments, the VAT breakdown of
// each rate and the total, credit, points, the delivery note's signature,
// footer lines, the entry tickets with their validity and barcode, the
// place's and the customer's footer lines, a guest Wi-Fi code. A copy
// without values prints its lines at 0,00 and no totals. The customer
// accounts' document (CuentaCliente) prints instead the form its print job
// has (ElementosCuentaClienteOpos), with its series in the number and a
// blank line before the closing rows. The text comes in pieces: the
// printer pauses PausaImpresion between them.
QStringList TextoCopiaSpoolEstrecha(App &app, bool sinValorar);

// The layout as one raw job on the spooler printer `impresora` (the logo of
// the document's kind first when ImprimeLogo, the cut at the end). False,
// told as the spooler routes tell, when it did not get through.
bool ImprimeCopiaSpoolEstrecho(App &app, const QString &impresora, bool sinValorar);

// The customer accounts' document as a job for the print program: the
// elements (size, text) in print order, all centred, the cut left to the
// writer. Header lines, a rule, the customer block between rules, the
// number and date, the table, the waiter, the lines (no column heading),
// the two payments, the totals by kind of document and the footer lines;
// size 1 up to the number, 4 from the table on. ivaIncluido: the stored
// document carries no VAT amount of its own (its prices include VAT).
QList<std::pair<int, QString>> ElementosCuentaClienteOpos(App &app, bool ivaIncluido);

// That job handed to the print program's folder. False, with the reason in
// the day log, when it did not get through.
bool ImprimeCuentaClienteOpos(App &app, bool ivaIncluido);

// The document being printed carries no VAT amount of its own (its prices
// include VAT): its stored header says so, or, for one not stored, its
// breakdown has no VAT.
bool IvaIncluidoEnImpresion(App &app);

// The customer accounts' narrow form written to the receipt port
// PuertoTicket: the same texts as the raw job, the normal mode leading the
// first rule's line and the number without its series; the logo of the
// document's kind first when ImprimeLogo, the cut at the end. False, with
// the day log and a notice, when the port could not be written.
bool ImprimeFacturaCortaPuerto(App &app);
// The wide form (LineasCuentaClientePuerto) written to the receipt port the
// same way.
bool ImprimeFacturaPuerto(App &app);

} // namespace tpv
