#pragma once

#include "state/formato_factura.h"

#include <QString>

namespace tpv {

class App;
class SuperficiePagina;

// Drawing the fields of a print layout on a page. Positions come in cm from
// the top left corner and are drawn in twips, 567 to the centimetre.

// A text of `mascara` letters "X"; empty below 1.
QString DameMascaraX(int cuenta);

// The column (cm) at which the text starts, in that font: centred within the
// width (cm), or ending at it. 1 when it cannot be measured.
double DameColumnaAlineada(SuperficiePagina &sup, const QString &texto, double ancho, bool centrado,
                           const QString &fuente, double tamano, bool negrita);

// Prints `texto` at `fila` with the field's column, font (size 0 = 9), bold
// and colour (empty = black). A number field (EsNumero) whose text reads as
// a number is right-aligned so that it ends where a number of Alto
// characters starting at the column would end (widths measured on masks of
// "X", never on the digits), and written with two decimals when
// FormatoDecimal (three in shop mode when asked by `tresDecimales` or when
// the value has a third decimal); with Alto 0 it prints from the column, at
// most 50 characters. A text prints at most Alto characters (0 = all).
// `centrado` centres the text on the ticket-size paper width instead of the
// column. Keeps the height of the text in sup.AltoUltimoTexto. A step that
// cannot be done (a font, a colour) is skipped; it never fails.
void ImprimeCampo(App &app, SuperficiePagina &sup, const CampoFormato &campo, const QString &texto, double fila,
                  bool tresDecimales = false, bool centrado = false);

// A horizontal line from (columna, fila) to the absolute column `alto`, or
// a box `alto` wide and `tamano` high: outlined when `relleno` is not empty,
// filled with the colour when it is. Throws ErrorPrograma for a colour that
// is not a number.
void DibujaLinea(SuperficiePagina &sup, bool esLinea, double columna, double fila, double tamano, double alto,
                 const QString &color, const QString &relleno);

// A picture file at (columna, fila), scaled to `alto` wide and `tamano` high
// (its own size when either is 0). A missing file logs "No se encuentra la
// ruta del logo " + the path; a picture that cannot be drawn is tried five
// times, 10 ms apart, each failure logged, and then given up. Never fails.
void ImprimeGrafico(App &app, SuperficiePagina &sup, double columna, double fila, double tamano, double alto,
                    const QString &ruta);

// Row advance (cm) after a drawn text of that height in twips.
double AvanceFilaTexto(const SuperficiePagina &sup);

// The footer lines of a layout switched on by the ticket definition's lines
// 1 to 6 (a line with text): the first field "PIE<n>" of `pie` of each,
// centred, a row under the other from `fila`. Returns the row under the last.
double ImprimeLineasPieDefinicion(App &app, SuperficiePagina &sup, const DisenoFormato &pie, double fila);

} // namespace tpv
