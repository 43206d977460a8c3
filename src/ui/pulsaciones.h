#pragma once

#include <QAbstractButton>

#include <initializer_list>
#include <utility>

namespace tpv::ui {

// Each key of the list, pressed, calls its member function of the window.
template <class Ventana>
void ConectaPulsaciones(Ventana *ventana, std::initializer_list<std::pair<QAbstractButton *, void (Ventana::*)()>> teclas)
{
    for (const auto &[tecla, accion] : teclas)
        QObject::connect(tecla, &QAbstractButton::clicked, ventana, accion);
}

} // namespace tpv::ui
