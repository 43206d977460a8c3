#pragma once

#include <QLineEdit>

namespace tpv::ui {

// The entry of the touch keypads: a one-line edit that keeps its selection
// when the focus leaves it, so a key pressed on the screen still finds the
// text selected and replaces it, as the operator sees it.
class TouchEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TouchEdit(QWidget *parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace tpv::ui
