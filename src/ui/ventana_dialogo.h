#pragma once

#include "ui/touch_style.h"

class QDialog;
class QFrame;
class QLabel;
class QRect;
class QSize;
class QString;
class QWidget;

namespace tpv::ui {

// Names a window, gives it its title and the dialogs' look over `fondo`.
void PreparaVentana(QWidget &ventana, const QString &nombre, const QString &titulo,
                    const QColor &fondo = kDialogBackground);
// The same, and sized to `tamano`.
void PreparaVentana(QWidget &ventana, const QString &nombre, const QString &titulo, const QSize &tamano,
                    const QColor &fondo = kDialogBackground);

// The same for one of the touch dialogs that open modal and without a
// window frame.
void PreparaDialogoSinMarco(QDialog &dialogo, const QString &nombre, const QString &titulo,
                            const QColor &fondo = kDialogBackground);

// The frame named FrameCentrado that holds a dialog's contents, of a fixed
// size.
QFrame *MarcoCentrado(QWidget &padre, const QSize &tamano);

// A text of a dialog, named `nombre`, wrapped within `donde`, in the
// dialogs' light text on their dark ground.
QLabel *TextoDialogo(QWidget &padre, const QString &nombre, const QString &texto, const QRect &donde);

} // namespace tpv::ui
