#include "ui/pantalla_completa.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tpv::ui {

void showFilling(QWidget &window)
{
    QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen)
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
}

} // namespace tpv::ui
