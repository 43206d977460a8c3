/*
 * Runs SQL and named commands over seven numbered connections. For a named command,
 * DataEnvironment checks the parameter count, takes the session of the command's connection, which
 * must already be open, and picks the text for that session's engine. Rows then go to a recordset
 * shared by command name or one at a time to a handler. DataConnection::open() can take its
 * session from a future, filled either by openAhead() on another thread or by
 * closeKeepingSession() with a session already open.
 */
#include "core/data_environment.h"

namespace tpv {

using db::DbError;
using db::ErrorKind;

namespace {

bool returnsRows(const QString &sql)
{
    // Only the start of the text is examined, in capitals; "(" covers a parenthesised SELECT. An
    // INSERT with RETURNING is therefore treated as a statement without rows.
    const QString head = sql.trimmed().left(8).toUpper();
    return head.startsWith(QLatin1String("SELECT")) || head.startsWith(QLatin1String("WITH"))
        || head.startsWith(QLatin1String("PRAGMA")) || head.startsWith(QLatin1String("VALUES"))
        || head.startsWith(QLatin1String("SHOW")) || head.startsWith(QLatin1String("("));
}

} // namespace

void DataConnection::open()
{
    if (isOpen())
        throw DbError(ErrorKind::Other, QStringLiteral("La conexión %1 ya está abierta").arg(m_number));
    apartaPerdida();
    if (m_ahead.valid()) {
        // Moving the future out leaves m_ahead invalid, so openAhead() can be used again whichever
        // way this open ends.
        auto ahead = std::move(m_ahead);
        if (m_aheadString != m_connectionString) {
            // Destroying a future made by std::async waits for its thread, so it is kept here to
            // avoid holding up this open.
            m_descartadas.push_back(std::move(ahead));  // left to finish on its own
        } else {
            try {
                // get() waits for an opening still in progress and rethrows its error, which leads
                // to the normal open below.
                m_session = ahead.get();
                return;
            } catch (const std::exception &) {
                // opened again here, as it is without one opened ahead
            }
        }
    }
    m_session = db::openConnection(m_connectionString);
}

void DataConnection::openAhead(const QString &text)
{
    // A request is ignored while another session is waiting, even when the text differs.
    if (isOpen() || m_ahead.valid())
        return;
    m_aheadString = text;
    // The text is captured by value, so the thread touches no member of this object.
    m_ahead = std::async(std::launch::async, [text] { return db::openConnection(text); });
}

bool DataConnection::openingAhead() const
{
    // A wait of zero seconds only polls. A session kept by closeKeepingSession() is ready at once,
    // so it never counts as still opening.
    return m_ahead.valid() && m_aheadString == m_connectionString
           && m_ahead.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void DataConnection::close()
{
    // This tests for a session object, not isOpen(), so a session that is no longer open can still
    // be closed and released here.
    if (!m_session)
        throw DbError(ErrorKind::Other, QStringLiteral("La conexión %1 ya está cerrada").arg(m_number));
    m_session->close();
    apartaPerdida();
}

void DataConnection::closeKeepingSession()
{
    // Only one session can wait in m_ahead, so when that place is taken this one is closed
    // normally. On a connection without a session, close() throws.
    if (!isOpen() || m_session->inTransaction() || m_ahead.valid()) {
        close();
        return;
    }
    // A promise fulfilled at once gives a ready future, so open() takes the kept session by the
    // same path as one opened ahead.
    std::promise<std::unique_ptr<db::Connection>> listo;
    listo.set_value(std::move(m_session));
    m_ahead = listo.get_future();
    m_aheadString = m_connectionString;
}

void DataConnection::apartaPerdida()
{
    // A session that still holds a transaction is kept until its guard has
    // rolled back: the guard refers to it.
    std::erase_if(m_perdidas, [](const auto &s) { return !s->inTransaction(); });
    if (m_session && m_session->inTransaction())
        m_perdidas.push_back(std::move(m_session));
    // After the move above the pointer is null, so this destroys only a session without a
    // transaction.
    m_session.reset();
}

db::Engine DataConnection::engine() const
{
    if (m_session)
        return m_session->engine();
    // Without a session the engine is read from the connection string, so nothing has to be opened
    // to know it.
    return db::ConnectionString::parse(m_connectionString).engine();
}

db::Connection &DataConnection::session()
{
    if (!isOpen())
        throw DbError(ErrorKind::ConnectionLost, QStringLiteral("La conexión %1 está cerrada").arg(m_number));
    return *m_session;
}

db::Recordset DataConnection::execute(const QString &sql, const QVariantList &params)
{
    db::Connection &s = session();
    if (returnsRows(sql))
        return s.query(sql, params);
    s.execute(sql, params);
    return {};
}

DataEnvironment::DataEnvironment() : DataEnvironment(db::CommandCatalog()) {}

DataEnvironment::DataEnvironment(db::CommandCatalog catalog) : m_catalog(std::move(catalog))
{
    for (int i = 0; i < 7; ++i)
        m_connections[size_t(i)] = std::make_unique<DataConnection>(i + 1);
}

DataConnection &DataEnvironment::connection(int number)
{
    if (number < 1 || number > 7)
        throw DbError(ErrorKind::Other, QStringLiteral("No existe la conexión %1").arg(number));
    return *m_connections[size_t(number - 1)];
}

const db::CommandCatalog::Command &DataEnvironment::checked(const QString &name, const QVariantList &params)
{
    const auto &cmd = m_catalog.get(name);
    // Checked before the connection is touched, so a wrong call is reported even when the
    // connection is closed.
    if (params.size() != cmd.parameterCount)
        throw DbError(ErrorKind::Other, QStringLiteral("El comando %1 espera %2 parámetros y recibe %3")
                                            .arg(cmd.name)
                                            .arg(cmd.parameterCount)
                                            .arg(params.size()));
    return cmd;
}

void DataEnvironment::forEachRow(const QString &name, const QVariantList &params, const db::TypedRowHandler &handler)
{
    const auto &cmd = checked(name, params);
    db::Connection &session = connection(cmd.connection).session();
    db::forEachTypedRow(session, cmd.textFor(session.engine()), params, handler);
}

void DataEnvironment::run(const QString &name, const QVariantList &params)
{
    const auto &cmd = checked(name, params);
    DataConnection &conn = connection(cmd.connection);
    db::Connection &session = conn.session();
    const QString &sql = cmd.textFor(session.engine());
    if (cmd.returnsRows) {
        db::Recordset &rs = m_recordsets[cmd.name.toLower()];
        // Closed before the query, so if the query throws, the rows of the previous run cannot be
        // taken for new ones.
        rs.close();
        rs = session.query(sql, params);
    } else {
        session.execute(sql, params);
    }
}

db::Recordset &DataEnvironment::rs(const QString &name)
{
    // An unknown or misspelt name creates an empty entry and gives a closed recordset, not an
    // error.
    return m_recordsets[name.toLower()];
}

std::optional<QVariant> DataEnvironment::firstValue(const QString &name, const QVariantList &params,
                                                    const QString &field)
{
    // No row gives nullopt, while a row whose field is null gives an optional holding a null
    // QVariant. The value is taken before readOnce closes the recordset.
    return readOnce(name, params, [&](db::Recordset &found) {
        return found.isEmpty() ? std::nullopt : std::optional<QVariant>(found.value(field));
    });
}

} // namespace tpv
