/*
 * Reads ADO-style connection strings, opens the engine they name and keeps the transaction rules
 * that both engines share. A string becomes a map of lower-case keys, from which the SQLite path
 * or the libpq parameters are derived. Connection counts nested begins and calls the engine's
 * native begin, commit or rollback only at the outermost level. Work queued for after the commit
 * waits in two lists, which a commit empties and an outermost rollback clears. Transaction ties
 * one level of that count to a scope.
 */
#include "platform/connection.h"

#include "platform/pg_connection.h"
#include "platform/sqlite_connection.h"

#include <utility>

namespace tpv::db {

const char *engineName(Engine engine)
{
    return engine == Engine::PostgreSQL ? "PostgreSQL" : "SQLite";
}

namespace {

// Splits "k=v;k=v" honouring double-quoted values.
QMap<QString, QString> splitPairs(const QString &text)
{
    QMap<QString, QString> out;
    QString key, value;
    bool inKey = true, quoted = false;
    // Stores the pair read so far and resets the state for the next. A pair with a blank key is
    // dropped, a repeated key keeps its last value, and only a quoted value keeps its outer
    // blanks.
    auto flush = [&] {
        const QString k = key.trimmed().toLower();
        if (!k.isEmpty())
            out.insert(k, quoted ? value : value.trimmed());
        key.clear();
        value.clear();
        inKey = true;
        quoted = false;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // An equals sign matters only while the key is being read, so "a=b=c" gives key a with
        // value "b=c".
        if (inKey) {
            if (c == u'=')
                inKey = false;
            else if (c == u';')
                flush();
            else
                key += c;
            continue;
        }
        // A quote opens a quoted value only when nothing but blanks precedes it; later in a value
        // it is an ordinary character. For example k="a;b""c" yields a;b"c, and whatever stands
        // between the closing quote and the next ';' is ignored.
        if (value.trimmed().isEmpty() && !quoted && c == u'"') {
            value.clear();
            quoted = true;
            // read up to the closing quote; a doubled quote is a quote
            for (++i; i < text.size(); ++i) {
                if (text.at(i) == u'"') {
                    if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                        value += u'"';
                        ++i;
                        continue;
                    }
                    break;
                }
                value += text.at(i);
            }
            // skip to the separator
            while (i + 1 < text.size() && text.at(i + 1) != u';')
                ++i;
            continue;
        }
        if (c == u';')
            flush();
        else
            value += c;
    }
    // The last pair usually has no ';' after it and would be lost without this call. After a
    // trailing ';' the key is empty and nothing is added.
    flush();
    return out;
}

} // namespace

ConnectionString ConnectionString::parse(const QString &text)
{
    ConnectionString cs;
    cs.m_values = splitPairs(text);
    // A provider that matches neither group leaves the string invalid, and openConnection then
    // refuses it. A desktop string also needs a path to be valid.
    const QString provider = cs.value(QStringLiteral("provider")).toLower();
    if (provider.contains(u"jet") || provider.contains(u"sqlite") || provider.contains(u"ace.oledb")) {
        cs.m_engine = Engine::SQLite;
        cs.m_valid = !cs.path().isEmpty();
    } else if (provider.contains(u"postgres") || provider.startsWith(u"sqloledb")
               || provider.startsWith(u"sqlncli") || provider.startsWith(u"msoledbsql")) {
        cs.m_engine = Engine::PostgreSQL;
        cs.m_valid = true;
    }
    return cs;
}

ConnectionString ConnectionString::desktop(const QString &path, const QString &password)
{
    ConnectionString cs;
    cs.m_engine = Engine::SQLite;
    cs.m_values.insert(QStringLiteral("provider"), QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    cs.m_values.insert(QStringLiteral("data source"), path);
    cs.m_values.insert(QStringLiteral("jet oledb:database password"), password);
    cs.m_valid = !path.isEmpty();
    return cs;
}

QString ConnectionString::value(const QString &key, const QString &fallback) const
{
    return m_values.value(key.trimmed().toLower(), fallback);
}

bool ConnectionString::contains(const QString &key) const
{
    return m_values.contains(key.trimmed().toLower());
}

// Changes the stored value only: the engine and the validity stay as parse or desktop set them,
// even if the provider or path is replaced here.
void ConnectionString::setValue(const QString &key, const QString &value)
{
    m_values.insert(key.trimmed().toLower(), value);
}

QString ConnectionString::path() const
{
    return value(QStringLiteral("data source"));
}

QString ConnectionString::password() const
{
    // The Jet key wins whenever it is present, even with an empty value.
    if (contains(QStringLiteral("jet oledb:database password")))
        return value(QStringLiteral("jet oledb:database password"));
    return value(QStringLiteral("password"));
}

QMap<QString, QString> ConnectionString::libpqParams() const
{
    // Keys of the ADO form mapped to libpq's; libpq's own keys pass through.
    static const QMap<QString, QString> aliases = {
        {QStringLiteral("server"), QStringLiteral("host")},
        {QStringLiteral("data source"), QStringLiteral("host")},
        {QStringLiteral("host"), QStringLiteral("host")},
        {QStringLiteral("hostaddr"), QStringLiteral("hostaddr")},
        {QStringLiteral("port"), QStringLiteral("port")},
        {QStringLiteral("initial catalog"), QStringLiteral("dbname")},
        {QStringLiteral("database"), QStringLiteral("dbname")},
        {QStringLiteral("dbname"), QStringLiteral("dbname")},
        {QStringLiteral("user id"), QStringLiteral("user")},
        {QStringLiteral("uid"), QStringLiteral("user")},
        {QStringLiteral("user"), QStringLiteral("user")},
        {QStringLiteral("password"), QStringLiteral("password")},
        {QStringLiteral("pwd"), QStringLiteral("password")},
        {QStringLiteral("sslmode"), QStringLiteral("sslmode")},
        {QStringLiteral("connect timeout"), QStringLiteral("connect_timeout")},
        {QStringLiteral("connect_timeout"), QStringLiteral("connect_timeout")},
        {QStringLiteral("application_name"), QStringLiteral("application_name")},
        {QStringLiteral("passfile"), QStringLiteral("passfile")},
        {QStringLiteral("keepalives"), QStringLiteral("keepalives")},
        {QStringLiteral("keepalives_idle"), QStringLiteral("keepalives_idle")},
        {QStringLiteral("keepalives_interval"), QStringLiteral("keepalives_interval")},
        {QStringLiteral("keepalives_count"), QStringLiteral("keepalives_count")},
        {QStringLiteral("tcp_user_timeout"), QStringLiteral("tcp_user_timeout")},
    };
    QMap<QString, QString> out;
    // QMap iterates in key order, so when several keys map to one target the last in that order
    // wins: "server" over "data source", "user id" over "uid". Unknown keys and empty values are
    // skipped.
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        const QString target = aliases.value(it.key());
        if (target.isEmpty() || it.value().isEmpty())
            continue;
        QString v = it.value();
        if (target == QLatin1String("host")) {
            // The port is cut off first because it follows the instance name: "srv\inst,5433"
            // gives port 5433, then "srv\inst", then host "srv".
            const int comma = v.indexOf(u',');
            if (comma >= 0) {
                out.insert(QStringLiteral("port"), v.mid(comma + 1).trimmed());
                v = v.left(comma);
            }
            const int slash = v.indexOf(u'\\');
            if (slash >= 0)
                v = v.left(slash);
            v = v.trimmed();
            if (v.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0 || v == QLatin1String("."))
                v = QStringLiteral("localhost");
            if (v.isEmpty())
                continue;
        }
        // The port in a host value wins in either order. "data source" and "host" sort before
        // "port", so their port is already there and this test keeps it; "server" sorts after it
        // and overwrites the value.
        if (target == QLatin1String("port") && out.contains(target))
            continue;  // an explicit ",port" in the host wins over nothing else
        out.insert(target, v);
    }
    // A link that goes silent is noticed within seconds: TCP keepalives
    // while the session is idle, and a limit on data the server leaves
    // unacknowledged while it is sent. The watchdog of the PostgreSQL
    // engine covers a server that acknowledges but never answers.
    static const std::pair<const char *, const char *> defaults[] = {
        {"connect_timeout", "5"},      {"keepalives", "1"},          {"keepalives_idle", "5"},
        {"keepalives_interval", "2"}, {"keepalives_count", "3"},    {"tcp_user_timeout", "10000"},
    };
    // Fills only what is still absent, so a value given in the string wins. A key given with an
    // empty value was skipped above and gets the default too.
    for (const auto &[key, value] : defaults) {
        const QString k = QString::fromLatin1(key);
        if (!out.contains(k))
            out.insert(k, QString::fromLatin1(value));
    }
    return out;
}

void Connection::begin()
{
    if (m_depth == 0) {
        // The depth rises only after the engine has begun, so a begin that throws leaves the
        // connection outside a transaction.
        beginNative();
        m_rollbackOnly = false;
    }
    ++m_depth;
}

void Connection::commit()
{
    if (m_depth == 0)
        throw DbError(ErrorKind::Other, QStringLiteral("No hay ninguna transacción abierta"));
    if (m_depth > 1) {
        --m_depth;
        return;
    }
    // The depth is reset and both queues are emptied before the engine is called. If the commit
    // throws, the connection counts as outside a transaction and the queued work is dropped with
    // these locals; if it succeeds, the queued actions run outside it and may begin their own.
    m_depth = 0;
    std::vector<std::function<void()>> despues = std::exchange(m_afterCommit, {});
    std::vector<TrasCommit> tras = std::exchange(m_trasCommit, {});
    if (m_rollbackOnly) {
        m_rollbackOnly = false;
        // A failure of the rollback itself is swallowed, so the caller is told why the transaction
        // was undone.
        try {
            rollbackNative();
        } catch (const DbError &) {
        }
        throw DbError(ErrorKind::Other,
                      QStringLiteral("La transacción se ha deshecho porque falló una parte de ella"));
    }
    if (tras.empty())
        commitNative();
    else
        commitNativeThen(tras);
    // Reached only when the commit did not throw. The actions run in the order they were queued,
    // after the queued statements.
    for (const auto &accion : despues)
        accion();
}

void Connection::commitNativeThen(std::vector<TrasCommit> &tras)
{
    // A commit that throws leaves before the loop, so no queued statement runs. Once it stands, a
    // failing statement is handed to its own handler and the next one still runs.
    commitNative();
    for (const TrasCommit &t : tras) {
        try {
            execute(t.sql, t.params);
        } catch (const DbError &e) {
            t.fallo(e);
        }
    }
}

void Connection::afterCommit(std::function<void()> accion)
{
    if (m_depth == 0)
        accion();
    else
        m_afterCommit.push_back(std::move(accion));
}

void Connection::executeAfterCommit(const QString &sql, const QVariantList &params, FalloTrasCommit fallo)
{
    if (m_depth > 0) {
        m_trasCommit.push_back({sql, params, std::move(fallo)});
        return;
    }
    try {
        execute(sql, params);
    } catch (const DbError &e) {
        fallo(e);
    }
}

void Connection::rollback()
{
    // Unlike commit, this accepts a call with no open transaction, so cleaning up after a failed
    // outermost commit does nothing.
    if (m_depth == 0)
        return;
    // An inner rollback undoes nothing yet: it marks the whole transaction. With begin, begin,
    // rollback, commit the depth goes 1, 2, 1, 0, and the final commit rolls back and throws.
    if (m_depth > 1) {
        --m_depth;
        m_rollbackOnly = true;
        return;
    }
    m_depth = 0;
    m_rollbackOnly = false;
    m_afterCommit.clear();
    m_trasCommit.clear();
    rollbackNative();
}

std::unique_ptr<Connection> openConnection(const ConnectionString &cs)
{
    if (!cs.isValid())
        throw DbError(ErrorKind::ConnectionLost, QStringLiteral("Cadena de conexión no válida"));
    if (cs.engine() == Engine::PostgreSQL)
        return openPostgres(cs);
    return openSqlite(cs);
}

std::unique_ptr<Connection> openConnection(const QString &connectionString)
{
    return openConnection(ConnectionString::parse(connectionString));
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_conn.rollback();
        } catch (...) {
            // a destructor never throws; the connection reports the failure next time
        }
    }
}

void Transaction::commit()
{
    // Set before the call because commit gives up its level even when it throws; the destructor
    // must not then roll back a second time.
    m_done = true;
    m_conn.commit();
}

} // namespace tpv::db
