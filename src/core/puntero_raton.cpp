#include "core/puntero_raton.h"

#include <QCursor>
#include <QGuiApplication>

namespace tpv {

namespace {

bool hayPantalla() { return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr; }

} // namespace

void PonPunteroEspera()
{
    if (hayPantalla())
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void PonPunteroNormal()
{
    if (!hayPantalla())
        return;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace tpv
