#pragma once

#include "closing/impresion_x.h"

#include <QString>
#include <QStringList>

namespace tpv {

class App;
class SuperficiePagina;

// The X report in the forms that are no receipt: the plain-text summary the
// outbox sends, and the page drawn on the page printer.

// The summary for the e-mail outbox: the sections of the port report from
// the same figures, without print codes, an empty line for each separator,
// no sales by payment method and no covers, ending in three lines of stars.
// A blind X gives the same lines.
QStringList LineasXEmail(App &app, const ModeloX &m, const ConteoPantallaX &conteo);

// Draws the X report on one page: "Courier New" bold, the title at 2 cm
// from the left and the top in 18 points, every other line at the left edge
// in 12 points at its height in centimetres. The blind report draws the
// heading and the count only.
void DibujaXPagina(App &app, SuperficiePagina &pagina, const ModeloX &m, const ConteoPantallaX &conteo, bool ciega);

// Draws the page on the invoice printer ImpresoraFactura when it is
// installed, else on the program's current printer. False, with the reason,
// when the document could not be started or ended.
bool ImprimeXPagina(App &app, const ModeloX &m, const ConteoPantallaX &conteo, bool ciega, QString &error);

} // namespace tpv
