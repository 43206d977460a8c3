/*
 * Implements the two bounded text containers. LIFOStack works at the end of a list that grows up
 * to m_size, while FIFOStack goes round a list of fixed length with a head, a tail and a state.
 * Both check before they change anything.
 */
#include "core/lifo_stack.h"

#include "core/error_programa.h"
#include "core/error_subindice.h"

namespace tpv {

namespace {

ErrorPrograma capacidadNoValida()
{
    return ErrorPrograma(ErrorPrograma::kArgumentoNoValido, QStringLiteral("Argumento no válido"));
}

ErrorPrograma desbordamiento()
{
    return ErrorPrograma(ErrorPrograma::kDesbordamiento, QStringLiteral("Overflow"));
}

} // namespace

void LIFOStack::setSize(int size)
{
    if (size < 1)
        throw capacidadNoValida();
    m_size = size;
    m_valores.clear();
}

void LIFOStack::Push(const QString &valor)
{
    if (Count() >= m_size)
        throw desbordamiento();
    m_valores.append(valor);
}

QString LIFOStack::Pop()
{
    if (m_valores.isEmpty())
        return QString();
    return m_valores.takeLast();
}

int LIFOStack::State() const
{
    if (m_valores.isEmpty())
        return 0;
    return Count() >= m_size ? 2 : 1;
}

QString LIFOStack::Item(int posicion) const
{
    if (posicion < 1 || posicion > Count())
        throw SubindiceFueraDeIntervalo();
    return m_valores.at(posicion - 1);
}

FIFOStack::FIFOStack()
{
    setSize(100);
}

void FIFOStack::setSize(int size)
{
    if (size < 1)
        throw capacidadNoValida();
    m_huecos = QStringList();
    m_huecos.resize(size);
    // Head and tail together mean empty or full alike, so m_estado has to be reset with them.
    m_cabeza = m_cola = 0;
    m_estado = 0;
}

void FIFOStack::Push(const QString &valor)
{
    if (m_estado == 2)
        throw desbordamiento();
    m_huecos[m_cola] = valor;
    m_cola = (m_cola + 1) % Size();
    // The tail has caught up with the head only when the last place was filled, hence 2 here and 0
    // in Pop().
    m_estado = m_cola == m_cabeza ? 2 : 1;
}

QString FIFOStack::Pop()
{
    if (m_estado == 0)
        return QString();
    QString valor = m_huecos.at(m_cabeza);
    m_cabeza = (m_cabeza + 1) % Size();
    m_estado = m_cola == m_cabeza ? 0 : 1;
    return valor;
}

int FIFOStack::Count() const
{
    if (m_estado == 0)
        return 0;
    if (m_estado == 2)
        return Size();
    // Once the tail has wrapped, the size is added: with size 3, head 2 and tail 1 there are 1 - 2
    // + 3 = 2 values, and Item(2) reads place 0.
    return m_cabeza < m_cola ? m_cola - m_cabeza : m_cola - m_cabeza + Size();
}

QString FIFOStack::Item(int posicion) const
{
    if (posicion < 1 || posicion > Count())
        throw SubindiceFueraDeIntervalo();
    return m_huecos.at((m_cabeza + posicion - 1) % Size());
}

} // namespace tpv
