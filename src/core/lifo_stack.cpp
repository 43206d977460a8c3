#include "core/lifo_stack.h"

#include "core/error_programa.h"

namespace tpv {

void LIFOStack::setSize(int size)
{
    if (size < 1)
        throw ErrorPrograma(ErrorPrograma::kArgumentoNoValido, QStringLiteral("Argumento no válido"));
    m_size = size;
    m_valores.clear();
}

void LIFOStack::Push(const QString &valor)
{
    if (Count() >= m_size)
        throw ErrorPrograma(ErrorPrograma::kDesbordamiento, QStringLiteral("Overflow"));
    m_valores.append(valor);
}

QString LIFOStack::Pop()
{
    if (m_valores.isEmpty())
        return QString();
    return m_valores.takeLast();
}

} // namespace tpv
