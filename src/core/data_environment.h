#pragma once

#include "platform/command_catalog.h"
#include "platform/connection.h"
#include "platform/filas_consulta.h"

#include <QHash>
#include <QString>
#include <array>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace tpv {

// One of the seven connections of the data environment: a connection string
// and, while open, a session on the database it names. The engine follows
// the string (a desktop file or the PostgreSQL server).
class DataConnection
{
public:
    explicit DataConnection(int number) : m_number(number) {}

    int number() const { return m_number; }

    const QString &connectionString() const { return m_connectionString; }
    // Takes effect at the next open; an open session stays as it is.
    void setConnectionString(const QString &text) { m_connectionString = text; }

    int state() const { return isOpen() ? 1 : 0; }  // 0 closed, 1 open
    bool isOpen() const { return m_session && m_session->isOpen(); }
    // Throws db::DbError; opening an open connection is an error. A lost
    // session that still holds a transaction is set aside, closed, until the
    // transaction's guard has rolled it back: the guard still refers to it,
    // and statements run through it fail as lost.
    void open();
    // Starts opening a session on `text` on a thread of its own (a keyed
    // desktop file's key derivation is the slow part of an open); the next
    // open() takes that session when the connection string is then `text`
    // and it opened, and otherwise opens as without it (the one opened
    // ahead is dropped once it is done). Nothing else touches that session.
    void openAhead(const QString &text);
    // A session on the current connection string is being opened ahead and
    // is not ready yet: open() would wait for it.
    bool openingAhead() const;
    void close();  // closing a closed connection is an error, as callers expect
    // Closes the connection for its callers but keeps its session for the
    // next open() on the same connection string, as if opened ahead: a
    // keyed file looked at early is not keyed again when opened for good.
    // A session holding a transaction is closed as by close().
    void closeKeepingSession();
    // The open session holds a transaction.
    bool inTransaction() const { return m_session && m_session->inTransaction(); }
    db::Engine engine() const;

    // The open session; throws db::DbError when closed.
    db::Connection &session();
    // Puts a session opened elsewhere in place of this one's (tests wrap the
    // session to watch the statements it runs).
    void adopt(std::unique_ptr<db::Connection> session) { m_session = std::move(session); }
    // Puts `session` in place of this one's and hands back the one it held
    // (null when there was none), untouched: a transaction it holds stays
    // open for its guard.
    std::unique_ptr<db::Connection> exchangeSession(std::unique_ptr<db::Connection> session)
    {
        std::swap(m_session, session);
        return session;
    }

    // Runs SQL text: a query returns its rows, any other statement a closed
    // recordset. Parameters are bound, never pasted into the text.
    db::Recordset execute(const QString &sql, const QVariantList &params = {});

    void beginTrans() { session().begin(); }
    void commitTrans() { session().commit(); }
    void rollbackTrans() { session().rollback(); }

private:
    void apartaPerdida();

    int m_number;
    QString m_connectionString;
    std::unique_ptr<db::Connection> m_session;
    std::vector<std::unique_ptr<db::Connection>> m_perdidas;  // lost inside a transaction
    QString m_aheadString;
    std::future<std::unique_ptr<db::Connection>> m_ahead;  // opening on its own thread
    std::vector<std::future<std::unique_ptr<db::Connection>>> m_descartadas;  // not wanted
};

// The data environment: seven connections and the catalogue of named
// commands. A command runs on its own connection with its parameters in the
// order of its '?' marks; a command that returns rows leaves them in the
// recordset named "rs" + the command's name, open until the next run of the
// same command.
class DataEnvironment
{
public:
    DataEnvironment();
    explicit DataEnvironment(db::CommandCatalog catalog);

    DataConnection &connection(int number);  // 1..7
    DataConnection &Connection1() { return connection(1); }
    DataConnection &Connection2() { return connection(2); }
    DataConnection &Connection3() { return connection(3); }
    DataConnection &Connection4() { return connection(4); }
    DataConnection &Connection5() { return connection(5); }
    DataConnection &Connection6() { return connection(6); }
    DataConnection &Connection7() { return connection(7); }

    db::CommandCatalog &commands() { return m_catalog; }

    // Runs the named command. Throws db::DbError when the command is
    // unknown, its parameter count is wrong, its connection is closed or the
    // database rejects it.
    void run(const QString &name, const QVariantList &params = {});
    // Runs the named row-returning command as run() does, but hands its rows
    // to `handler` one at a time instead of keeping them in its recordset
    // (which is left as it was). Throws as run() does.
    void forEachRow(const QString &name, const QVariantList &params, const db::TypedRowHandler &handler);

    // The recordset of a row-returning command ("rs" + name); closed until
    // the command has run.
    db::Recordset &rs(const QString &name);
    // Runs the named row-returning command as run() does, hands its
    // recordset to `read` and closes it again; answers what `read` answers.
    template <typename F>
    auto readOnce(const QString &name, const QVariantList &params, F &&read)
    {
        run(name, params);
        db::Recordset &found = rs(name);
        auto value = std::forward<F>(read)(found);
        found.close();
        return value;
    }
    // Runs the named row-returning command and answers `field` of its first
    // row, nothing when it gives no row; its recordset is closed again.
    // Throws as run() does.
    std::optional<QVariant> firstValue(const QString &name, const QVariantList &params, const QString &field);

private:
    // The named command, checked against the parameters given.
    const db::CommandCatalog::Command &checked(const QString &name, const QVariantList &params);

    std::array<std::unique_ptr<DataConnection>, 7> m_connections;
    db::CommandCatalog m_catalog;
    QHash<QString, db::Recordset> m_recordsets;  // lower-case command name
};

} // namespace tpv
