#include "ui/touch_edit.h"

#include "platform/schema.h"

namespace tpv::ui {

void limitToColumns(QLineEdit *box, const QString &table, const QStringList &columns)
{
    const int longest = db::declaredLength(table, columns);
    if (longest > 0)
        box->setMaxLength(longest);
}

TouchEdit::TouchEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
}

void TouchEdit::focusOutEvent(QFocusEvent *event)
{
    const int start = selectionStart();
    const int length = selectedText().length();
    QLineEdit::focusOutEvent(event);
    if (start >= 0 && length > 0 && !hasSelectedText())
        setSelection(start, length);
}

} // namespace tpv::ui
