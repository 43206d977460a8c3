#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tpv {

class App;

// The narrow port layout of a stored document printed again (TicketCorto):
// the document prepared in DocumentoImpreso, LineasImprimir, ListaTiposIva
// and the sale totals, all in the printer's small font, 40 columns: header
// lines, customer block, title, table and waiter, the lines (a "W" line of
// amount 0 left out), payment, VAT breakdown and total, points, a guest
// Wi-Fi code, footer lines of the till, of the table's place and for a
// customer. The text comes in pieces: the printer pauses PausaImpresion
// between them (after every twelve lines printed, after the lines and
// before the footer).
QStringList TextoCopiaPuertoEstrecha(App &app);

// Writes a layout's text (`texto` makes it) to the port `puerto`: the
// logo of the document's kind first when `logo`, the pieces with a pause
// of PausaImpresion between them, then the cut. False, with the day log and
// a notice, when the text could not be made or the port not written.
bool ImprimeTrozosPuerto(App &app, const QString &puerto, const std::function<QStringList()> &texto, bool logo);

// Writes it to the port `puerto` (logo after the first mode reset, feed and
// cut at the end). False, with the day log and a notice, when the port
// could not be written.
bool ImprimeCopiaPuertoEstrecho(App &app, const QString &puerto);

} // namespace tpv
