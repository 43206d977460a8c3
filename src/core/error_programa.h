#pragma once

#include <QString>
#include <stdexcept>

namespace tpv {

// An error a procedure raises to its caller's trap, with a number and a
// description as the till's error handlers log them ("-1234 Cancelacion doc").
class ErrorPrograma : public std::runtime_error
{
public:
    ErrorPrograma(long numero, const QString &descripcion)
        : std::runtime_error((QString::number(numero) + u' ' + descripcion).toStdString())
        , m_numero(numero)
        , m_descripcion(descripcion)
    {
    }

    long numero() const { return m_numero; }
    const QString &descripcion() const { return m_descripcion; }

    // The usual runtime errors of the till's procedures.
    static constexpr long kArgumentoNoValido = 5;
    static constexpr long kDesbordamiento = 6;
    static constexpr long kDivisionPorCero = 11;
    static constexpr long kTiposNoCoinciden = 13;

private:
    long m_numero;
    QString m_descripcion;
};

// Thrown where the start-up ends the program at once ("End"): no further
// step of the start-up runs. IniciaParametrosLocales catches it and tells
// its caller.
class FinPrograma : public std::runtime_error
{
public:
    FinPrograma() : std::runtime_error("fin del programa") {}
};

} // namespace tpv
