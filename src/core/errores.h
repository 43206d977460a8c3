#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace tpv {

class App;

// The text of an error as the till's traps show it: a database error's own
// message (without the code and SQL it carries), a program error's
// description (without its number), any other exception's what(). A lost
// link says so in Spanish and what to do (kTextoSinConexion), never in the
// database library's own words.
QString TextoError(const std::exception &error);
// The text of an error for the day log: as TextoError, and for a lost link
// the library's own text after it.
QString TextoErrorRegistro(const std::exception &error);
// The error is a database link lost (db::ErrorKind::ConnectionLost).
bool EsEnlacePerdido(const std::exception &error);
// The link dropped under a step of the start-up's guarded load
// (EstadoReconexion::CargaVigilada): the error is the load's to retry and
// tell once, not the step's to report. Outside it a step reports as any
// failure.
bool EnlaceCaidoEnPaso(App &app, const std::exception &error);
// What the operator reads when the link to the database failed.
extern const QString kTextoSinConexion;
// The text of the exception being handled, for a catch (...) block: as
// TextoError for a standard exception, "" for anything else.
QString TextoErrorActual();

// What a trapped step gave: its value, or the text of the error that
// stopped it. Converts to true when the step ran to its end.
template<class T>
class ResultadoPaso
{
public:
    static ResultadoPaso correcto(T valor) { return ResultadoPaso(std::move(valor)); }
    static ResultadoPaso fallido(QString error, QString registro = {})
    {
        ResultadoPaso r(std::nullopt, std::move(error));
        r.m_registro = std::move(registro);
        return r;
    }

    bool ok() const { return m_valor.has_value(); }
    explicit operator bool() const { return ok(); }
    // The step's value; only when ok().
    const T &valor() const { return *m_valor; }
    T &valor() { return *m_valor; }
    // The step's value, or the fallback when it failed.
    T valorO(T otro) const { return ok() ? *m_valor : std::move(otro); }
    // The error text; "" when ok().
    const QString &error() const { return m_error; }
    // The error as the day log takes it.
    const QString &registro() const { return m_registro.isEmpty() ? m_error : m_registro; }

private:
    explicit ResultadoPaso(std::optional<T> valor, QString error = {})
        : m_valor(std::move(valor))
        , m_error(std::move(error))
    {
    }

    std::optional<T> m_valor;
    QString m_error;
    QString m_registro;
};

template<>
class ResultadoPaso<void>
{
public:
    static ResultadoPaso correcto() { return ResultadoPaso(true, {}); }
    static ResultadoPaso fallido(QString error, QString registro = {})
    {
        ResultadoPaso r(false, std::move(error));
        r.m_registro = std::move(registro);
        return r;
    }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const QString &error() const { return m_error; }
    const QString &registro() const { return m_registro.isEmpty() ? m_error : m_registro; }

private:
    ResultadoPaso(bool ok, QString error)
        : m_ok(ok)
        , m_error(std::move(error))
    {
    }

    bool m_ok;
    QString m_error;
    QString m_registro;
};

namespace detalle {

// True when the error is one of the types that pass through the trap.
template<class... Pasan>
bool pasaPorLaTrampa(const std::exception &error)
{
    return (false || ... || (dynamic_cast<const Pasan *>(&error) != nullptr));
}

template<class F>
using ResultadoDe = ResultadoPaso<std::invoke_result_t<F>>;

} // namespace detalle

// Runs one step under the till's error rule and gives its value or its error
// text; nothing is written anywhere. The exception types named in Pasan (the
// end of the program, lack of memory) are not trapped: they reach the caller.
//
//   if (auto r = AtrapaPaso<FinPrograma>([&] { return leeAlgo(); }); !r)
//       Aviso(app, QStringLiteral("Error al leer ") + r.error());
template<class... Pasan, class F>
detalle::ResultadoDe<F> AtrapaPaso(F &&paso)
{
    using T = std::invoke_result_t<F>;
    try {
        if constexpr (std::is_void_v<T>) {
            std::forward<F>(paso)();
            return ResultadoPaso<void>::correcto();
        } else {
            return ResultadoPaso<T>::correcto(std::forward<F>(paso)());
        }
    } catch (const std::exception &error) {
        if (detalle::pasaPorLaTrampa<Pasan...>(error))
            throw;
        return ResultadoPaso<T>::fallido(TextoError(error), TextoErrorRegistro(error));
    }
}

// Writes "<prefijo><error text>" to the day log (the prefix carries its own
// separator, "Form_Load Paso " or "MueveArticulos").
void RegistraError(App &app, const QString &prefijo, const QString &error);

// AtrapaPaso, and a failure is written to the day log as RegistraError
// writes it. The caller decides whether to go on or stop.
//
//   IntentaPaso(app, QStringLiteral("CargaMesas "), [&] { cargaMesas(app); });
template<class... Pasan, class F>
detalle::ResultadoDe<F> IntentaPaso(App &app, const QString &prefijo, F &&paso)
{
    auto resultado = AtrapaPaso<Pasan...>(std::forward<F>(paso));
    if (!resultado)
        RegistraError(app, prefijo, resultado.registro());
    return resultado;
}

} // namespace tpv
