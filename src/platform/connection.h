#pragma once

#include "platform/db_error.h"
#include "platform/recordset.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

namespace tpv::db {

enum class Engine {
    SQLite,      // the desktop database files (SQLCipher)
    PostgreSQL,  // the server database shared by the tills
};

const char *engineName(Engine engine);

// An ADO-style connection string: "Key=Value;Key=Value". Keys compare
// without regard to case or surrounding blanks. A value may be wrapped in
// double quotes to hold a ';'.
//
// The provider picks the engine:
//  - "Microsoft.Jet.OLEDB.4.0" or "SQLite": a desktop file; "Data Source" is
//    the path and "Jet OLEDB:Database Password" (or "Password") the key.
//  - "PostgreSQL", "SQLOLEDB..." or "SQLNCLI...": the server; "Data Source",
//    "Server" or "Host" is the host (a "\instance" suffix is dropped, a
//    ",port" suffix is the port), "Initial Catalog" or "Database" the
//    database, "User ID" the user, "Password" the password; other keys known
//    to libpq pass through. Missing values come from the PG* environment.
class ConnectionString
{
public:
    ConnectionString() = default;
    static ConnectionString parse(const QString &text);
    static ConnectionString desktop(const QString &path, const QString &password);

    Engine engine() const { return m_engine; }
    bool isValid() const { return m_valid; }
    QString value(const QString &key, const QString &fallback = {}) const;
    bool contains(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    const QMap<QString, QString> &values() const { return m_values; }  // lower-case keys

    // For SQLite.
    QString path() const;
    QString password() const;

    // For PostgreSQL: libpq keyword/value pairs.
    QMap<QString, QString> libpqParams() const;

private:
    Engine m_engine = Engine::SQLite;
    bool m_valid = false;
    QMap<QString, QString> m_values;
};

// An open database session. Everything runs on the calling thread.
//
// SQL text takes positional '?' parameters, bound in order and never pasted
// into the text. Parameter values are QVariants: null, bool (1/0 on
// PostgreSQL, -1/0 on SQLite), integers, double, QString, QDate, QTime,
// QDateTime, QByteArray.
//
// Errors throw DbError.
class Connection
{
public:
    virtual ~Connection() = default;

    virtual Engine engine() const = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;

    // Runs a statement; returns the number of rows it changed.
    virtual int execute(const QString &sql, const QVariantList &params = {}) = 0;
    // Runs a statement whose answer the caller does not wait for. Inside a
    // transaction on the server it goes with the session's next statement
    // (or the commit) in one exchange, still run before it, and its failure
    // is thrown from there; otherwise it runs at once, as execute does.
    virtual void executeAhead(const QString &sql, const QVariantList &params = {}) { execute(sql, params); }
    // A query run ahead in the same way: `into` gets its rows when the
    // exchange that carries it has been answered (it must live until then;
    // a failure before leaves it as it was). Outside a transaction on the
    // server, or on the desktop engine, it runs at once.
    virtual void queryAhead(const QString &sql, const QVariantList &params, Recordset &into) { into = query(sql, params); }
    // Runs a query and returns its whole result.
    virtual Recordset query(const QString &sql, const QVariantList &params = {}) = 0;
    // Runs several statements without parameters (schema scripts).
    virtual void executeScript(const QString &sql) = 0;
    // Compiles the statement without running it; throws when a table,
    // column or the syntax is wrong.
    virtual void prepare(const QString &sql) = 0;

    // Transactions. A nested begin joins the outer transaction: only the
    // outermost commit writes; a rollback at any depth makes the outer commit
    // fail and roll back.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_depth > 0; }
    // Runs `accion` once the outermost transaction has committed (at once
    // outside a transaction); a rollback, or a commit that fails, drops it.
    // It must not throw.
    void afterCommit(std::function<void()> accion);
    // A statement that runs once the outermost transaction has committed,
    // in a transaction of its own (at once outside a transaction): on the
    // server it goes in the commit's exchange, after the COMMIT. Its failure
    // leaves the commit standing and is handed to `fallo`, which must not
    // throw; a rollback, or a commit that fails, drops it.
    using FalloTrasCommit = std::function<void(const DbError &)>;
    void executeAfterCommit(const QString &sql, const QVariantList &params, FalloTrasCommit fallo);

    // Column and table probes used by schema upgrades.
    virtual bool tableExists(const QString &table) = 0;
    virtual QStringList columnNames(const QString &table) = 0;

    // The value a yes/no column stores for yes on this engine.
    int yesValue() const { return engine() == Engine::PostgreSQL ? 1 : -1; }

protected:
    virtual void beginNative() = 0;
    virtual void commitNative() = 0;
    virtual void rollbackNative() = 0;
    struct TrasCommit {
        QString sql;
        QVariantList params;
        FalloTrasCommit fallo;
    };
    // Commits, then runs `tras`, each on its own, handing a failure to its
    // `fallo`; an engine that can sends them with the COMMIT.
    virtual void commitNativeThen(std::vector<TrasCommit> &tras);

private:
    int m_depth = 0;
    bool m_rollbackOnly = false;
    std::vector<std::function<void()>> m_afterCommit;
    std::vector<TrasCommit> m_trasCommit;
};

// Opens a connection for the string; throws DbError when it cannot.
std::unique_ptr<Connection> openConnection(const ConnectionString &cs);
std::unique_ptr<Connection> openConnection(const QString &connectionString);

// RAII transaction: rolls back unless commit() was called.
class Transaction
{
public:
    explicit Transaction(Connection &c) : m_conn(c) { m_conn.begin(); }
    ~Transaction();
    void commit();

    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    Connection &m_conn;
    bool m_done = false;
};

} // namespace tpv::db
