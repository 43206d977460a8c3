#include "platform/db_error.h"

namespace tpv::db {

const char *errorKindName(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::ConnectionLost: return "conexión perdida";
    case ErrorKind::Constraint: return "restricción";
    case ErrorKind::Conflict: return "bloqueo";
    case ErrorKind::WrongPassword: return "contraseña";
    case ErrorKind::Other: break;
    }
    return "error";
}

DbError::DbError(ErrorKind kind, const QString &message, const QString &code, const QString &sql)
    : std::runtime_error(message.toStdString())
    , m_kind(kind)
    , m_message(message)
    , m_code(code)
    , m_sql(sql)
{
}

} // namespace tpv::db
