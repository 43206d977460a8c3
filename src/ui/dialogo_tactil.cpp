/*
 * Accepts key presses without acting on them and ignores spontaneous closes, leaving closes made
 * in code to QDialog.
 */
#include "ui/dialogo_tactil.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace tpv::ui {

void DialogoTactil::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}

void DialogoTactil::closeEvent(QCloseEvent *event)
{
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace tpv::ui
