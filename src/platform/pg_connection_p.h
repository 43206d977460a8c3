#pragma once

// Internals of the PostgreSQL engine, shared with its tests.

#include "platform/connection.h"
#include "platform/filas_consulta.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

#include <functional>
#include <memory>
#include <vector>

struct pg_conn;
struct pg_result;

namespace tpv::db {

struct PgResultShape;
struct PgPingTarget;

struct PgResultDeleter {
    void operator()(pg_result *result) const;
};
using PgResult = std::unique_ptr<pg_result, PgResultDeleter>;

// SQL text with its '?' marks turned into libpq's $1, $2, ...
struct NumberedSql {
    QString text;
    int parameterCount = 0;
};

// Rewrites every '?' outside string literals ('...', E'...', $tag$...$tag$),
// quoted identifiers and comments. "??" is two marks.
NumberedSql numberParameters(const QString &sql);

// A double as parameters send it: QByteArray::number(value, 'g', 17), 17
// significant digits that read back as the very same double.
QByteArray pgDoubleText(double value);
// A date as parameters send it: QDate::toString(u"yyyy-MM-dd"); a time:
// QTime::toString(u"HH:mm:ss"). Both valid.
QByteArray pgDateText(const QDate &date);
QByteArray pgTimeText(const QTime &time);

// The server's text of a number read quickly, from a NUL-ended text as
// libpq hands cells. A plain decimal ("-12.50", "3", ".5": an optional
// minus, at most 15 digits, at most one point) gives the very double the
// general parse gives, whatever the locale; an integer ("-42": at most 18
// digits) gives its value. Any other text (exponents, a plus sign, spaces,
// "NaN", empty) gives false, value untouched, for the general parse.
bool pgPlainDecimal(const char *text, double &value);
bool pgPlainInteger(const char *text, qint64 &value);

class PgConnection : public Connection
{
public:
    // Takes ownership of an open libpq connection.
    explicit PgConnection(pg_conn *conn);
    ~PgConnection() override;

    Engine engine() const override { return Engine::PostgreSQL; }
    bool isOpen() const override;
    void close() override;

    int execute(const QString &sql, const QVariantList &params = {}) override;
    void executeAhead(const QString &sql, const QVariantList &params = {}) override;
    void queryAhead(const QString &sql, const QVariantList &params, Recordset &into) override;
    Recordset query(const QString &sql, const QVariantList &params = {}) override;
    // The rows of a query one at a time, each converted as it is handed on.
    void forEachRow(const QString &sql, const QVariantList &params, const RowHandler &handler);
    void forEachTypedRow(const QString &sql, const QVariantList &params, const TypedRowHandler &handler);
    void forEachTypedRowRepeated(const QString &sql, int rows, const TypedRowHandler &handler);
    void executeScript(const QString &sql) override;
    void prepare(const QString &sql) override;

    bool tableExists(const QString &table) override;
    QStringList columnNames(const QString &table) override;

    // The name quoted as an identifier (a database or table name), never a value.
    QString quoteIdentifier(const QString &name) const;

protected:
    void beginNative() override;
    void commitNative() override;
    void commitNativeThen(std::vector<TrasCommit> &tras) override;
    void rollbackNative() override;

private:
    pg_conn *handle(const QString &sql) const;  // throws when closed
    struct StatementCache;
    // Runs one statement with bound parameters; returns a successful result,
    // and in `shape` (when given) the statement's result columns as kept.
    PgResult run(const QString &sql, const QVariantList &params, PgResultShape **shape = nullptr);
    // The BEGIN held back and the statements run ahead in one exchange,
    // followed by COMMIT when `commit` (and then `tras`, when given, whose
    // failure goes to its `fallo`); answers the last statement's result when
    // `answerLast`, with its result columns as kept in `shape` (when given),
    // or the COMMIT's.
    PgResult runTogether(pg_conn *conn, bool answerLast, PgResultShape **shape = nullptr, bool commit = false,
                         TrasCommit *tras = nullptr);
    // Sends the BEGIN held back and the statements run ahead, for what
    // cannot take them along.
    void sendHeldBegin();
    // Runs text without parameters; returns a successful result.
    PgResult runPlain(const QString &sql);
    // COMMIT, with what was run ahead and `tras` in its exchange.
    void commitWith(TrasCommit *tras);
    // The DbError for a failed (or missing) result.
    DbError errorFor(const pg_result *result, const QString &sql) const;
    // Drops the statements prepared on the server after DDL on this session.
    void schemaMayHaveChanged();
    // Runs a query in single-row mode and hands each one-row result on with
    // the result's column names and types; a failure is thrown once every
    // result has been read.
    using RowSink = std::function<void(const pg_result *, const QStringList &, const std::vector<unsigned int> &)>;
    void streamRows(const QString &sql, const QVariantList &params, const RowSink &sink);

    pg_conn *m_conn = nullptr;
    // The exchanges under way (nested ones count once) and how the
    // watchdog reaches the server while they wait.
    int m_exchanges = 0;
    std::shared_ptr<const PgPingTarget> m_pingTarget;
    bool m_beginHeld = false;  // begin() has run; its BEGIN not yet sent
    std::unique_ptr<StatementCache> m_cache;
};

} // namespace tpv::db
