#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

// Bounded containers of texts. Neither grows on its own: a full one refuses
// a new value with ErrorPrograma 6 ("Overflow"), an empty one answers a
// removal with a null QString. Setting the capacity empties the container
// (ErrorPrograma 5 below 1, nothing changed); Item(i) counts from 1, the
// oldest value first (ErrorPrograma 9 outside 1..Count). A member that
// throws changes nothing. Both start empty with a capacity of 100.

// Last in, first out: Item(1) is the bottom, Item(Count()) the top.
class LIFOStack
{
public:
    int Size() const { return m_size; }
    void setSize(int size);
    void Push(const QString &valor);
    QString Pop();
    int Count() const { return int(m_valores.size()); }
    // 0 empty, 1 holding values but not full, 2 full.
    int State() const;
    QString Item(int posicion) const;
    // Bottom first, for display and tests.
    const QStringList &valores() const { return m_valores; }

private:
    int m_size = 100;
    QStringList m_valores;
};

// First in, first out over a circular array: all Size() places are usable,
// and Item(1) is the value Pop() returns next.
class FIFOStack
{
public:
    FIFOStack();
    int Size() const { return int(m_huecos.size()); }
    void setSize(int size);
    void Push(const QString &valor);
    QString Pop();
    int Count() const;
    int State() const { return m_estado; }
    QString Item(int posicion) const;

private:
    QStringList m_huecos;
    int m_cabeza = 0;  // the oldest value (0-based)
    int m_cola = 0;    // where the next value goes
    int m_estado = 0;
};

} // namespace tpv
