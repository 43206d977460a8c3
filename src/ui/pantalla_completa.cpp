#include "ui/pantalla_completa.h"

#include <QGuiApplication>
#include <QScreen>
#include <QFont>
#include <QVariant>
#include <QWidget>

namespace tpv::ui {

void showFilling(QWidget &window)
{
    QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen)
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
}

void LlenaPantalla(QWidget &window)
{
    QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen)
        window.resize(screen->availableGeometry().size());
}

void scaleFonts(QWidget &root, double factor)
{
    const char *base = "tpvPuntosBase";
    const QList<QWidget *> widgets = root.findChildren<QWidget *>();
    // Every size is read before any is changed: a child that inherits its
    // font would otherwise take its parent's scaled size as its own.
    for (QWidget *w : widgets)
        if (!w->property(base).isValid())
            w->setProperty(base, w->font().pointSizeF());
    for (QWidget *w : widgets) {
        QFont font = w->font();
        font.setPointSizeF(w->property(base).toDouble() * factor);
        w->setFont(font);
    }
}

} // namespace tpv::ui
