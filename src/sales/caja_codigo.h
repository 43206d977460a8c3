#pragma once

#include <QString>

namespace tpv {

class App;

// The line entry fields of the sales screen (EstadoPantallaVentas: the code
// box TxtCodigo, the description label TxtDescripcion, the quantity box
// txtCantidad, the price box txtPrecio) and the qualifiers the next line
// will carry (CalificadoresLinea, taken over from CalificadoresPendientes).

// How many qualifiers a line carries.
inline constexpr int NumeroCalificadores = 5;

// Puts the keyboard focus on the code box.
void PonerFocoCodigo(App &app);

// Abandons the entry: empties the description, quantity and price (the
// code box keeps its text; the line's qualifiers stay pending) and puts
// the focus on the code box. A failing step is logged as "borrarlinea" and
// the next one runs.
void borrarlinea(App &app);

// The line being entered carries no qualifiers (CalificadoresLinea all 0)
// and the line editor's product text is emptied.
void BorraCalificadores(App &app);

// Copies the qualifiers the qualifier screens chose (CalificadoresPendientes
// from element 1) into CalificadoresLinea; elements past the fifth are
// ignored. Errors are logged as "añadecalificadores".
void anadecalificadores(App &app);

// The qualifiers of the line being entered, asked afresh: BorraCalificadores,
// the qualifier screen shown over the sales screen without writing
// anything, then anadecalificadores. A failing step is logged under
// `lugar` and the next one runs.
void PideCalificadoresLinea(App &app, const QString &lugar);

// The code box receives the focus: its whole text is selected, so the next
// key replaces it. Errors are logged as "txtcodigo_gotfocus".
void TxtCodigo_GotFocus(App &app);

// Click on the code box (also the button fpBtn2): in shop mode, with more
// than two characters in the box, asks the PLU on the numeric keypad and
// adds the article it names; "El codigo seleccionado no existe" when none.
// A cancel or a PLU of "0" leaves the box as it was. Throws db::DbError
// when the articles cannot be read.
void TxtCodigo_Click(App &app);

// The code box's key handler; it acts only when the box holds more than two
// characters (the key is set to 0 when swallowed):
//  - "X" or "x": the box's text becomes the quantity of the next line
//    (txtCantidad) when it is a number, else the quantity becomes "1"; the
//    box is emptied;
//  - Enter (13): the trimmed code is looked up (VerificaEtiquetaPeso: a
//    scale label, an article code or one of its barcodes) and the article
//    added (VerificaCodigoTactil). A code no article bears: with no family
//    shown, the notice "El articulo no existe <code>" + CR + "si quiere
//    crear el articulo, necesita seleccionar una familia"; with a family
//    shown and ArticuloNuevoAuto on, or from the article button "NUEVO",
//    the quick creation form FrmNuevoArticulo for the code in that family
//    (accepted from the box, the new article is added and the family page
//    drawn again; cancelled, the box is emptied); otherwise the question
//    "El articulo no existe <code>" + CR + "Pulse boton nuevo articulo,
//    para crearlo", whose article key opens the creation form (the page
//    then shows the new article; the table gets no line).
// A failing step is logged as "Keypress".
void TxtCodigo_KeyPress(App &app, int &tecla);
// The same, run again from inside itself after an article was created
// (`profundidad` 1): the second run creates nothing.
void TxtCodigo_KeyPressDesde(App &app, int &tecla, int profundidad);

// Adds the article of a code (scale label, code or barcode) to the open
// table, as the code box's Enter does but without the not-found handling: an
// unknown code adds nothing. The code comes back trimmed.
void PasameElcodigoARticulo(App &app, QString &codigo);

// Touches on the captions lying on the buttons act as touches on the
// buttons: the price and text captions of article button `indice`
// (LblPrecio, LblTextoArti) and the caption of family button `indice`
// (lbltexto), as the article and family panels connect them. The
// description button CmdDescripcion presses the search button fpBtn1. Errors are logged as "lbltextoarti_click",
// "lbltexto_click" and "Descripcion_click"; LblPrecio lets them through.
void LblPrecio_Click(App &app, int indice);
void LblTextoArti_Click(App &app, int indice);
void lbltexto_Click(App &app, int indice);
void CmdDescripcion_Click(App &app);

} // namespace tpv
