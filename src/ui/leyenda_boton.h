#pragma once

#include <QAbstractButton>
#include <QLabel>

#include <functional>

namespace tpv::ui {

// A caption lying on a button takes the touches on it: a primary touch
// shows the button pressed while it lasts and, released over the caption,
// runs `alTocar`. `alApretar`, when given, hears every press first, with
// its mouse button (the secondary one only goes there). Touches on a
// caption whose button is hidden or disabled do nothing.
void ConectaLeyenda(QLabel &leyenda, QAbstractButton &boton, std::function<void()> alTocar,
                    std::function<void(Qt::MouseButton)> alApretar = {});

} // namespace tpv::ui
