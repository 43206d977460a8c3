#pragma once

#include <QString>
#include <stdexcept>

namespace tpv::db {

// What went wrong, as far as the caller needs to tell failures apart:
// a lost connection is retried after reconnecting, a constraint is a
// business conflict (a number already taken), anything else is a bug or bad data.
enum class ErrorKind {
    ConnectionLost,  // the server or file cannot be reached any more
    Constraint,      // unique, foreign key, not null or check violated
    Conflict,        // busy, locked, deadlock or serialization failure: may succeed on retry
    WrongPassword,   // the file opened but the key does not decrypt it
    Other,           // syntax, unknown column, type mismatch, ...
};

const char *errorKindName(ErrorKind kind);

// The message of a text parameter (0-based `indice`) refused for holding a
// NUL character, the same on both engines.
QString textoConNulo(qsizetype indice);

// The one error type of the database layer. Carries the engine's own text,
// its code (SQLSTATE on PostgreSQL, the result code on SQLite) and the SQL
// that failed, so the caller's trap can log something useful.
class DbError : public std::runtime_error
{
public:
    DbError(ErrorKind kind, const QString &message, const QString &code = {}, const QString &sql = {});

    ErrorKind kind() const { return m_kind; }
    const QString &message() const { return m_message; }
    const QString &code() const { return m_code; }
    const QString &sql() const { return m_sql; }
    // A text longer than its column: a declared length check of the schema
    // refused it, or an older server column of limited width.
    bool textTooLong() const;

private:
    ErrorKind m_kind;
    QString m_message;
    QString m_code;
    QString m_sql;
    bool m_tooLong;
};

} // namespace tpv::db
