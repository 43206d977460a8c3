#include "ui/touch_edit.h"

namespace tpv::ui {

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
