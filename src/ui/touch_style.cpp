#include "ui/touch_style.h"

#include <QPalette>
#include <QWidget>

namespace tpv::ui {

QFont dialogFont(double pointSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void applyDialogStyle(QWidget &window, const QColor &background)
{
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, kDialogText);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setFont(dialogFont(12));
}

} // namespace tpv::ui
