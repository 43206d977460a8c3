#pragma once

#include <QDialog>

namespace tpv::ui {

// A dialog of the touch screen that only the program closes: no key
// answers it (Escape would otherwise cancel it, even with its cancel key
// hidden) and a close asked from outside, by the window manager, is refused.
class DialogoTactil : public QDialog
{
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};

} // namespace tpv::ui
