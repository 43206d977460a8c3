/*
 * Turns exceptions into the texts that the operator and the day log get. TextoError tries the
 * kinds in order, from a lost link down to plain what(). TextoErrorRegistro adds the library's own
 * words for a lost link and otherwise defers to TextoError, which TextoErrorActual also feeds with
 * the exception being handled. RegistraError writes a finished text to the day log.
 */
#include "core/errores.h"

#include "core/app.h"
#include "core/error_programa.h"
#include "core/reconexion.h"
#include "core/registro_diario.h"
#include "platform/db_error.h"

namespace tpv {

const QString kTextoSinConexion =
    QStringLiteral("No hay conexión con la base de datos. Compruebe la red y vuelva a intentarlo.");

bool EsEnlacePerdido(const std::exception &error)
{
    const auto *e = dynamic_cast<const db::DbError *>(&error);
    return e && e->kind() == db::ErrorKind::ConnectionLost;
}

bool EnlaceCaidoEnPaso(App &app, const std::exception &error)
{
    return app.state<EstadoReconexion>().CargaVigilada && EsEnlacePerdido(error);
}

QString TextoErrorRegistro(const std::exception &error)
{
    if (EsEnlacePerdido(error))
        return kTextoSinConexion + QStringLiteral(" (") + static_cast<const db::DbError &>(error).message() + u')';
    return TextoError(error);
}

QString TextoError(const std::exception &error)
{
    // Must come before the general DbError test: a lost link is a DbError too and would otherwise
    // show the library's message.
    if (EsEnlacePerdido(error))
        return kTextoSinConexion;
    if (const auto *e = dynamic_cast<const db::DbError *>(&error))
        return e->message();
    if (const auto *e = dynamic_cast<const ErrorPrograma *>(&error))
        return e->descripcion();
    return QString::fromUtf8(error.what());
}

QString TextoErrorActual()
{
    const std::exception_ptr actual = std::current_exception();
    // Outside a handler the pointer is null, and rethrowing a null exception_ptr is undefined
    // behaviour.
    if (!actual)
        return {};
    try {
        std::rethrow_exception(actual);
    } catch (const std::exception &error) {
        return TextoError(error);
    } catch (...) {
        return {};
    }
}

void RegistraError(App &app, const QString &prefijo, const QString &error)
{
    EscribeLog(app, prefijo + error);
}

} // namespace tpv
