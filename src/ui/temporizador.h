#pragma once

#include <QString>
#include <QTimer>

namespace tpv::ui {

// A timer named `nombre`, owned by `dueno`, whose timeouts run `paso` on
// it (a member function of the owner or a callable).
template <class Dueno, class Paso>
QTimer *Temporizador(Dueno *dueno, const QString &nombre, Paso paso)
{
    auto *t = new QTimer(dueno);
    t->setObjectName(nombre);
    QObject::connect(t, &QTimer::timeout, dueno, paso);
    return t;
}

} // namespace tpv::ui
