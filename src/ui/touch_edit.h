#pragma once

#include <QLineEdit>
#include <QStringList>

namespace tpv::ui {

// An entry box whose text goes to (or is looked up in) columns of the
// schema takes at most as many characters as the longest of them holds, so
// nothing typed can be refused or cut later. Columns without a declared
// length leave the box as it is.
void limitToColumns(QLineEdit *box, const QString &table, const QStringList &columns);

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
