#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QColor>
#include <QFont>

#include <initializer_list>
#include <utility>

class QObject;
class QRect;
class QSize;
class QStyle;
class QString;

namespace tpv::ui {

// Colours of the program's dialogs: dark grey with white text; the keypads
// are mid grey.
inline const QColor kDialogBackground{28, 28, 28};
inline const QColor kDialogText{255, 255, 255};
inline const QColor kKeypadBackground{128, 128, 128};
inline const QColor kButtonFace{232, 232, 232};
inline const QColor kButtonText{20, 20, 20};

// The least a finger can hit: keys, entry boxes, rows of lists and grids,
// drop-down items, check boxes and scroll bars are at least this tall.
inline constexpr int kTamanoTactil = 40;

// The touch measures above over the platform's style; password boxes show
// "*" for each character. The caller owns it.
QStyle *CreaEstiloTactil();
// Gives the whole program that style.
void InstalaEstiloTactil();

// The dialogs' typeface (Arial, or the system's nearest match).
QFont dialogFont(double pointSize, bool bold = false);

// Gives the widget its own font at `puntos` points, made bold as well
// where `negrita`.
void AgrandaLetra(QWidget &widget, int puntos, bool negrita = false);

// Gives a window the dialog look: background, text colour and font.
void applyDialogStyle(QWidget &window, const QColor &background = kDialogBackground);

// Gives each object of the list its name.
void NombraObjetos(std::initializer_list<std::pair<QObject *, const char *>> objetos);

// A label with the text, placed at `donde`, in the given font.
QLabel *EtiquetaEn(QWidget *padre, const QString &texto, const QRect &donde, const QFont &letra);

// The title band of the keypad dialogs: white on black, centred and
// wrapped, in the dialogs' bold 15 points, named lblTitulo.
QLabel *TituloBanda(QWidget *padre, const QString &texto, const QRect &donde);

} // namespace tpv::ui
