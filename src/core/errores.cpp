#include "core/errores.h"

#include "core/error_programa.h"
#include "core/registro_diario.h"
#include "platform/db_error.h"

namespace tpv {

QString TextoError(const std::exception &error)
{
    if (const auto *e = dynamic_cast<const db::DbError *>(&error))
        return e->message();
    if (const auto *e = dynamic_cast<const ErrorPrograma *>(&error))
        return e->descripcion();
    return QString::fromUtf8(error.what());
}

QString TextoErrorActual()
{
    const std::exception_ptr actual = std::current_exception();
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
