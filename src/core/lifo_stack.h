#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

// A last-in first-out stack of texts with a fixed capacity. Setting the
// capacity empties it; a push beyond the capacity fails.
class LIFOStack
{
public:
    // Capacity; at least 1 (ErrorPrograma 5 below 1). Empties the stack.
    int Size() const { return m_size; }
    void setSize(int size);
    // Throws ErrorPrograma 6 "Overflow" when Count() has reached Size().
    void Push(const QString &valor);
    // The last value pushed, removed; a null QString when the stack is empty.
    QString Pop();
    int Count() const { return int(m_valores.size()); }
    // Bottom first, for display and tests.
    const QStringList &valores() const { return m_valores; }

private:
    int m_size = 1;
    QStringList m_valores;
};

} // namespace tpv
