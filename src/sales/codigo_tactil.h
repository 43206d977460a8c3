#pragma once

#include "sales/catalogo_panel.h"

#include <QString>

namespace tpv {

class App;

// The article record of the sales screen handed to the code lookup: the
// article buttons' own record.
using DatosArticulo = ArticuloBoton;

// The touch lookup's entry points, as the code box, the article buttons and
// the reader use them.

// The article record for a text of the code box (etiqueta_peso.h): a scale
// label, an article code or one of its barcodes. The text comes back
// trimmed; Codigo is empty when nothing matched.
DatosArticulo VerificaEtiquetaPeso(App &app, QString &codigo);

// Turns the article of the record into lines of the open table by its type
// letter, staging each line in the entry boxes and pending-line fields and
// handing it to MeteLineaEnMesa:
//  - "H" fuel: the fuel dialog (FrmGasolina) gives the litres, the amount
//    and the plate; a ticked discount adds the line "0098"
//    "Dto RDL 6/2022 29-03"; a price change in the dialog becomes the
//    record's Pvp1 and adds nothing;
//  - an article described "VARIOS" (any case): the description is asked on
//    the keyboard prompt (FrmNuevoCliente, first 50 characters kept);
//  - "Z", "T", "M", "L", "F", "V", "A": the combination, set-menu,
//    fast-food and liquor branches of the keyboard lookup (VerificaCodigo)
//    run for the record's code;
//  - any other letter an ordinary article: the tariff price, the weight of
//    a weighed article, the quantity dialog when the article stops for it,
//    the qualifiers, and the price on the keypad when the tariff gives "0"
//    (a draw prize "Y" goes to AbonoSorteo instead).
// A cancelled dialog adds nothing. The first article of an empty table
// marks the table opened now. Each failing step writes "VerificaCodigoTactil"
// and the error to the day log and the next one runs. Nothing for a record
// without a code.
void VerificaCodigoTactil(App &app, DatosArticulo &articulo);

// The draw-prize step of the price prompt: the prize is sold at an amount
// asked on the keypad (VendeArticuloSorteo); the entry boxes are emptied
// and the quantity box set back to "1".
void AbonoSorteo(App &app, DatosArticulo &articulo);

// The text after the last "-", trimmed; the whole text trimmed when it has
// none.
QString sacahora(App &app, const QString &texto);

} // namespace tpv
