/*
 * Turns an engine's refusal into an exception whose text a user can read. The constructor passes
 * kind and raw message through one length-check matcher, both for the text, kept in what() and in
 * the stored message, and for the too-long flag. Text and flag therefore agree on what counts as a
 * refused length check.
 */
#include "platform/db_error.h"

#include <QRegularExpression>

namespace tpv::db {

namespace {

// The schema's length checks are named "largo_<column>_<length>"; the
// engines name the check they refuse in their message.
QRegularExpressionMatch lengthCheckRefused(ErrorKind kind, const QString &message)
{
    static const QRegularExpression lengthCheck(QStringLiteral("largo_(\\w+)_(\\d+)"));
    // Other kinds get an empty match, so their message passes unchanged even if it contains such a
    // name.
    return kind == ErrorKind::Constraint ? lengthCheck.match(message) : QRegularExpressionMatch();
}

QString plainMessage(ErrorKind kind, const QString &message)
{
    const QRegularExpressionMatch m = lengthCheckRefused(kind, message);
    if (!m.hasMatch())
        return message;
    // "largo_razon_social_60" gives column "razon_social" and limit 60.
    return QStringLiteral("El texto es demasiado largo para %1 (máximo %2 caracteres)").arg(m.captured(1), m.captured(2));
}

// SQLSTATE string_data_right_truncation: a value wider than a varchar(n).
constexpr char16_t kValueTooLong[] = u"22001";

} // namespace

QString textoConNulo(qsizetype indice)
{
    // Index 0 is reported as "dato 1".
    return QStringLiteral("El texto del dato %1 contiene un carácter nulo y no se puede guardar").arg(indice + 1);
}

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

// Code 22001 sets the flag by itself; the message then stays the engine's own.
DbError::DbError(ErrorKind kind, const QString &message, const QString &code, const QString &sql)
    : std::runtime_error(plainMessage(kind, message).toStdString())
    , m_kind(kind)
    , m_message(plainMessage(kind, message))
    , m_code(code)
    , m_sql(sql)
    , m_tooLong(code == QStringView(kValueTooLong) || lengthCheckRefused(kind, message).hasMatch())
{
}

bool DbError::textTooLong() const
{
    return m_tooLong;
}

} // namespace tpv::db
