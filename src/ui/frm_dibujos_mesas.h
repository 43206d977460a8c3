#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QPixmap>
#include <QString>

namespace tpv::ui {

// The picture store of the screens: the image lists the buttons take their
// pictures from, by list and index (from 1). The pictures are drawn here;
// an index a list does not hold gives a null picture.
namespace FrmDibujosMesas {

// The keypad keys: 1 to 9 the digits, 10 the zero, 11 the decimal
// separator, 12 the sign, 13 cancel, 14 back, 15 accept, 16 the zero key of
// the sales screen.
QPixmap numeros(int index);
// 1 exit (a door and an arrow leaving), 6 a magnifier, 8 a receipt taken
// back (refund), 11 and 12 a receipt crossed out and ticked (printing at the
// close of a sale off and on), 13 and 14 a printer ticked and crossed out
// (printing cash sales on and off), 16 a discount tag, 18 a delivery bag
// (orders), 20 a menu card, 22 and 23 left and right, 24 up and 25 down
// (scroll and page keys), 26 a person (customer), 27 two people (covers), 28
// a tips jar, 29 the mark of a chosen grid row, 33 a checklist (inventory),
// 34 back (cancel), 37 an invoice, 39 coins, 41 a printer, 43 a lifebuoy
// (support), 44 a power sign (leave the system), 45 accept ("Aceptar"), 46
// cancel ("Cancelar"), 47 information, 48 a bell with a plus (new notice),
// 49 a price tag turning (change of tariff).
QPixmap ImageList48(int index);
// 1 exit, 2 a gear (options), 3 a parking sign (park or recall a ticket),
// 4 the cash drawer, 5 two tables and an arrow (table transfer), 6 a
// magnifier (search, view), 7 a steaming pot (to the kitchen), 8 a pencil on
// a receipt (modify the line), 9 a table plan, 10 a printer, 11 a receipt
// ticked (close the sale with a ticket), 12 coins (pay, count the cash), 13
// and 14 a printer crossed out and ticked (printing cash sales off and on),
// 15 a person (staff without a photo), 17 a cash register (till cash), 18 a
// delivery bag (orders), 19 a keyboard, 20 a plate and cutlery (courses), 21
// a lightning bolt (quick articles), 22 to 25 left, right, up and down, 26 a
// receipt (print it), 29 a lifebuoy (support), 30 and 31 cash put in and
// taken out, 32 clearing a text box, 33 new article, 35 a card (card
// payment), 36 the drawer with a plus (the auxiliary drawer).
QPixmap ImageList128(int index);
// 1 an envelope (mail); 2 an electronic receipt; 3 and 5 the two looks of a blinking order notice:
// lit and dim.
QPixmap ImageList2(int index);
// 1 new article, 3 a pencil ("Editar"), 4 and 23 a person (customer), 5
// papers merging (merge), 6 a save disk ("Grabar"), 9 an arrow going round
// (reload), 10 a waste bin ("Borrar"), 11 a pile of documents, 13 a
// magnifier, 14 and 15 a frame shrinking and growing (the order grid's
// size), 16 a calendar (close of the day), 17 arrows in and out (cash
// movements), 18 a plate and cutlery (courses), 22 exit.
QPixmap NuevosimagenBotones48(int index);
// 2 the picture of the keypads' context keys; 3 the choosers' option keys.
QPixmap NuevosimagenBotones128(int index);
// 3 a pot and an arrow going round (resend to the kitchen), 4 an arrow
// going round (repeat), 5 a document and a clock (documents not closed), 6
// a document and coins (payments, budgets), 7 a box and an arrow in (stock
// entries), 8 a note (music), 9 a calculator, 10 a receipt and an arrow
// back (recover lines), 11 a screen (back office), 13 a card with a star
// (points card), 14 a clock (clock in), 29
// the tick of an accepted line; 24 and 25 the table-plan key of a
// hairdresser's till that alternates between two tables: on table "0" and
// on table "1".
QPixmap Menosusado(int index);
// 1 a waiter: the picture of an operator without a photo of his own.
QPixmap camarerobotones(int index);
// The notes and coins of the cash counts, each with its face value on it,
// from the smallest: the euro's 1 to 8 the coins of 1, 2, 5, 10, 20 and 50
// cents, 1 and 2 euros (a coin 32 pixels square), 9 to 15 the notes of 5,
// 10, 20, 50, 100, 200 and 500 euros (64 by 32 pixels).
QPixmap mone2(int index);
// The payment screen's coin and note keys: the same pieces in the same
// order as mone2.
QPixmap mone(int index);
// The sol's notes, from the largest: 1 to 5 the notes of 200, 100, 50, 20
// and 10 soles.
QPixmap bille_peru(int index);
// The sol's coins, from the largest: 1 to 7 the coins of 5, 2 and 1 soles,
// and of 50, 20, 10 and 5 cents.
QPixmap Mone_peru(int index);
// The table drawings by state, 1 to 32: image k of every list is the same
// table shape (square, round, long, oval in turn, with more chairs every
// four). The lists ending in 2 are the flat style.
QPixmap MesasLibres(int index);
QPixmap MesasOcupadas(int index);
QPixmap MesasImpresas(int index);
QPixmap MesasLibres2(int index);
QPixmap MesasOcupadas2(int index);
QPixmap MesasImpresas2(int index);
// The plan decorations, 1 to ListaAdornosCuenta.
inline constexpr int ListaAdornosCuenta = 19;
QPixmap ListaAdornos(int index);
// The picture of a decoration that names none of the list.
QPixmap PlantillaAdorno();

} // namespace FrmDibujosMesas

// Object name of one element of a control array: "Numeros(3)".
QString indexedName(const QString &base, int index);
// That element of the form, or null when the form has no such touch button.
TouchButton *indexedButton(QWidget &form, const QString &base, int index);

// Puts the keypad pictures on a form's keys `Numeros(i)` and `Aceptarr(i)`,
// chosen by the form's name; keys the form lacks are passed over.
void CargaImagenesTeclado(QWidget &form);

} // namespace tpv::ui
