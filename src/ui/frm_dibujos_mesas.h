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
// 1 exit: a door and an arrow leaving (mostly "Salir" keys; one says
// "Cámaras", one "Cierre del día"), 24 up, 25 down (scroll keys), 29 the
// mark of a chosen grid row, 45 accept ("Aceptar" buttons), 46 cancel
// ("Cancelar" buttons). 6 stays empty: its keys' captions of two lines
// need the whole key.
QPixmap ImageList48(int index);
// 4 the cash drawer ("Abrir", "Cajón", "Totales"), 12 coins (counting the
// cash), 33 new article. 1 (exit), 6 (search), 10 (print) and 15 (staff
// without a photo) stay empty: on the small keys that use them a picture
// leaves their captions no room, and the staff key shows the initial.
QPixmap ImageList128(int index);
// 3 and 5 the two looks of a blinking order notice: lit and dim.
QPixmap ImageList2(int index);
// 1 new article, 3 a pencil ("Editar"), 6 a save disk ("Grabar"), 10 a
// waste bin ("Borrar").
QPixmap NuevosimagenBotones48(int index);
// 2 the picture of the keypads' context keys; 3 (the choosers' option
// keys) stays empty, their captions of two lines need the whole key.
QPixmap NuevosimagenBotones128(int index);
// 24 and 25 the table-plan key of a hairdresser's till that alternates
// between two tables: on table "0" and on table "1".
QPixmap Menosusado(int index);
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
