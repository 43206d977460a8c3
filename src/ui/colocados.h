#pragma once

#include "ui/touch_button.h"

#include <QString>

#include <initializer_list>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QRect;
class QWidget;

namespace tpv::ui {

// A new `Widget` on `padre` named `nombre`.
template <class Widget>
Widget *Nombrado(QWidget *padre, const QString &nombre)
{
    auto *w = new Widget(padre);
    w->setObjectName(nombre);
    return w;
}

// A label named `nombre` showing `texto`, placed at `donde` on `padre`, in
// the dialogs' typeface at `puntos` points, bold unless told otherwise.
QLabel *EtiquetaEn(QWidget *padre, const QString &nombre, const QString &texto, const QRect &donde, double puntos,
                   bool negrita = true);

// A row of `widgets`, left to right, added below what `columna` holds.
QHBoxLayout *FilaDe(QBoxLayout &columna, std::initializer_list<QWidget *> widgets);

} // namespace tpv::ui
