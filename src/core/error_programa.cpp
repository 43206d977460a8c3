/*
 * Picks an exception's text by its dynamic type; for other types, what() is read in the local
 * 8-bit encoding.
 */
#include "core/error_programa.h"

#include "platform/db_error.h"

namespace tpv {

QString DescripcionError(const std::exception &error)
{
    if (const auto *e = dynamic_cast<const db::DbError *>(&error))
        return e->message();
    if (const auto *e = dynamic_cast<const ErrorPrograma *>(&error))
        return e->descripcion();
    return QString::fromLocal8Bit(error.what());
}

} // namespace tpv
