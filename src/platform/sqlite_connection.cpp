#include "platform/sqlite_connection.h"
#include "platform/filas_consulta.h"

#include "platform/desktop_dialect.h"
#include "platform/vb_format.h"

#include <sqlcipher/sqlite3.h>

#include <QCursor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QThread>

#include <cstring>
#include <list>
#include <memory>
#include <thread>

namespace tpv::db {

namespace {

constexpr int kDefaultBusyTimeoutMs = 5000;
// Compiled statements kept per connection; the till runs a few dozen texts
// over and over, and one-off texts push out the oldest.
constexpr size_t kStatementCacheSize = 96;

struct StatementDeleter {
    void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

ErrorKind kindFor(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT: return ErrorKind::Constraint;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ErrorKind::Conflict;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return ErrorKind::ConnectionLost;
    default: return ErrorKind::Other;
    }
}

bool isTrue(const QString &value)
{
    const QString v = value.trimmed().toLower();
    return v == u"true" || v == u"1" || v == u"yes" || v == u"-1" || v == u"sí" || v == u"si";
}

bool isDateDeclType(const char *decl)
{
    if (!decl)
        return false;
    const QByteArray d = QByteArray(decl).trimmed().toUpper();
    return d == "DATE" || d == "TIME" || d == "DATETIME" || d == "TIMESTAMP";
}

// Reads the cells of one result column. The declared type is looked at once
// per statement; a text cell equal to the one above it shares its string,
// so repeated values (codes, flags, empty texts) are held once.
class ColumnReader
{
public:
    ColumnReader(sqlite3_stmt *stmt, int col)
        : m_col(col), m_date(isDateDeclType(sqlite3_column_decltype(stmt, col)))
    {
    }
    // With the column's declared type already looked at.
    ColumnReader(int col, bool date) : m_col(col), m_date(date) {}

    // The cell as text and as a number, converted as read() and QVariant
    // would convert it; plain text and numbers are taken straight from the
    // cell. Each reads the cell through one call into the statement (its
    // value object; the connection is used by one thread).
    QString text(sqlite3_stmt *stmt)
    {
        QString out;
        textIfSet(stmt, out);
        return out;
    }
    double number(sqlite3_stmt *stmt)
    {
        double out = 0;
        numberIfSet(stmt, out);
        return out;
    }
    // As text() and number(), or false for a null cell.
    bool textIfSet(sqlite3_stmt *stmt, QString &out)
    {
        sqlite3_value *cell = sqlite3_column_value(stmt, m_col);
        switch (sqlite3_value_type(cell)) {
        case SQLITE_NULL: return false;
        case SQLITE_TEXT:
            if (!m_date) {
                out = sharedText(cell);
                return true;
            }
            break;
        case SQLITE_INTEGER: {
            // A whole number as QVariant writes it; a repeated one shares its text.
            const qint64 n = sqlite3_value_int64(cell);
            if (!m_haveInt || n != m_lastInt) {
                m_intText = QString::number(n);
                m_lastInt = n;
                m_haveInt = true;
            }
            out = m_intText;
            return true;
        }
        default: break;
        }
        out = read(stmt).toString();
        return true;
    }
    bool utf8Cell(sqlite3_stmt *stmt, QByteArrayView &out) const
    {
        sqlite3_value *cell = sqlite3_column_value(stmt, m_col);
        if (m_date || sqlite3_value_type(cell) != SQLITE_TEXT)
            return false;
        const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(cell));
        out = QByteArrayView(p ? p : "", sqlite3_value_bytes(cell));
        return true;
    }
    bool integerCell(sqlite3_stmt *stmt, qint64 &out) const
    {
        sqlite3_value *cell = sqlite3_column_value(stmt, m_col);
        if (sqlite3_value_type(cell) != SQLITE_INTEGER)
            return false;
        out = sqlite3_value_int64(cell);
        return true;
    }
    bool numberIfSet(sqlite3_stmt *stmt, double &out)
    {
        sqlite3_value *cell = sqlite3_column_value(stmt, m_col);
        switch (sqlite3_value_type(cell)) {
        case SQLITE_INTEGER: out = double(sqlite3_value_int64(cell)); return true;
        case SQLITE_FLOAT: out = sqlite3_value_double(cell); return true;
        case SQLITE_NULL: return false;
        default: out = read(stmt).toDouble(); return true;
        }
    }

    QVariant read(sqlite3_stmt *stmt)
    {
        sqlite3_value *cell = sqlite3_column_value(stmt, m_col);
        switch (sqlite3_value_type(cell)) {
        case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_value_int64(cell)));
        case SQLITE_FLOAT: return QVariant(sqlite3_value_double(cell));
        case SQLITE_BLOB: {
            const void *p = sqlite3_value_blob(cell);
            return QVariant(QByteArray(static_cast<const char *>(p), sqlite3_value_bytes(cell)));
        }
        case SQLITE_TEXT: {
            if (m_date) {
                // A date or time equal to the one above it (a document's on
                // each of its lines, a day's on each of its documents) takes
                // that one's value, parsed once.
                const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(cell));
                const QByteArrayView bytes(p ? p : "", sqlite3_value_bytes(cell));
                if (!m_haveDate || bytes != QByteArrayView(m_dateText)) {
                    const QString text = QUtf8StringView(bytes.data(), bytes.size()).toString();
                    const QVariant when = fmt::parseIsoDateTime(text);
                    m_dateValue = when.isValid() ? when : QVariant(text);
                    m_dateText = bytes.toByteArray();
                    m_haveDate = true;
                }
                return m_dateValue;
            }
            return QVariant(sharedText(cell));
        }
        default: return {};
        }
    }

private:
    const QString &sharedText(sqlite3_value *cell)
    {
        const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(cell));
        return m_text.text(p ? p : "", sqlite3_value_bytes(cell));
    }

    int m_col;
    bool m_date;
    RepeatedText m_text;
    QString m_intText;
    qint64 m_lastInt = 0;
    bool m_haveInt = false;
    QByteArray m_dateText;
    QVariant m_dateValue;
    bool m_haveDate = false;
};

// A statement's result columns, made once and shared by its results while
// they keep that shape: names and declared types as the statement gives
// them (both change only when it is compiled again).
struct ResultShape {
    std::shared_ptr<const Recordset::Columns> columns;
    std::vector<QByteArray> names;  // UTF-8
    std::vector<QByteArray> declared;  // null where the column declares none
    std::vector<bool> dates;  // declared as a date or time
    // The readers of a cached statement's columns, kept from one result to
    // the next with the texts they last read (a look-up reads the same
    // columns again and again).
    std::vector<ColumnReader> readers;

    bool fits(sqlite3_stmt *stmt) const
    {
        const int count = sqlite3_column_count(stmt);
        if (!columns || size_t(count) != names.size())
            return false;
        for (int c = 0; c < count; ++c) {
            if (std::strcmp(sqlite3_column_name(stmt, c), names[size_t(c)].constData()) != 0)
                return false;
            const char *decl = sqlite3_column_decltype(stmt, c);
            const QByteArray &kept = declared[size_t(c)];
            if (decl ? kept.isNull() || std::strcmp(decl, kept.constData()) != 0 : !kept.isNull())
                return false;
        }
        return true;
    }

    // Takes the statement's columns when they are not these.
    void follow(sqlite3_stmt *stmt)
    {
        if (fits(stmt))
            return;
        const int count = sqlite3_column_count(stmt);
        QStringList list;
        list.reserve(count);
        names.clear();
        declared.clear();
        dates.clear();
        for (int c = 0; c < count; ++c) {
            const char *name = sqlite3_column_name(stmt, c);
            list << QString::fromUtf8(name);
            names.emplace_back(name);
            const char *decl = sqlite3_column_decltype(stmt, c);
            declared.push_back(decl ? QByteArray(decl) : QByteArray());
            dates.push_back(isDateDeclType(decl));
        }
        columns = Recordset::makeColumns(std::move(list));
        readers.clear();
        readers.reserve(size_t(count));
        for (int c = 0; c < count; ++c)
            readers.emplace_back(c, dates[size_t(c)]);
    }
};

// Compiled statements of one connection, keyed by the caller's text (so the
// dialect rewrite runs once per text too), most recently used first.
class StatementCache
{
public:
    struct Entry {
        QString sql;
        Statement stmt;
        bool inUse = false;
        ResultShape shape;  // the columns of its last result read whole
    };

    Entry *find(const QString &sql)
    {
        const auto it = m_index.constFind(sql);
        if (it == m_index.constEnd())
            return nullptr;
        m_entries.splice(m_entries.begin(), m_entries, it.value());
        return &m_entries.front();
    }

    Entry *add(const QString &sql, Statement stmt)
    {
        // The oldest idle statement makes room; one in use is never dropped.
        if (m_entries.size() >= kStatementCacheSize) {
            for (auto it = std::prev(m_entries.end());; --it) {
                if (!it->inUse) {
                    m_index.remove(it->sql);
                    m_entries.erase(it);
                    break;
                }
                if (it == m_entries.begin())
                    break;
            }
        }
        m_entries.push_front(Entry{sql, std::move(stmt), false, {}});
        m_index.insert(sql, m_entries.begin());
        return &m_entries.front();
    }

    int size() const { return int(m_entries.size()); }

    void clear()
    {
        m_index.clear();
        m_entries.clear();  // finalises every statement
    }

private:
    std::list<Entry> m_entries;
    QHash<QString, std::list<Entry>::iterator> m_index;
};

// A statement lent for one call: from the cache, or compiled for this call
// alone when the cached one is busy (a nested call). Reset with its bindings
// cleared when the call ends, however it ends, so no read stays open.
class StatementLease
{
public:
    explicit StatementLease(StatementCache::Entry *entry) : m_entry(entry), m_stmt(entry->stmt.get()) { entry->inUse = true; }
    explicit StatementLease(Statement own) : m_own(std::move(own)), m_stmt(m_own.get()) {}
    ~StatementLease()
    {
        if (m_entry) {
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
            m_entry->inUse = false;
        }
    }
    StatementLease(const StatementLease &) = delete;
    StatementLease &operator=(const StatementLease &) = delete;

    sqlite3_stmt *get() const { return m_stmt; }
    // The cached statement's result columns; null for one compiled for this call.
    ResultShape *shape() const { return m_entry ? &m_entry->shape : nullptr; }

private:
    StatementCache::Entry *m_entry = nullptr;
    Statement m_own;
    sqlite3_stmt *m_stmt = nullptr;
};

class SqliteConnection : public Connection
{
public:
    explicit SqliteConnection(const ConnectionString &cs);
    ~SqliteConnection() override { close(); }

    Engine engine() const override { return Engine::SQLite; }
    bool isOpen() const override { return m_db != nullptr; }
    void close() override;

    int execute(const QString &sql, const QVariantList &params) override;
    Recordset query(const QString &sql, const QVariantList &params) override;
    void forEachRow(const QString &sql, const QVariantList &params, const RowHandler &handler);
    void forEachTypedRow(const QString &sql, const QVariantList &params, const TypedRowHandler &handler);
    void executeScript(const QString &sql) override;
    void prepare(const QString &sql) override;

    bool tableExists(const QString &table) override;
    QStringList columnNames(const QString &table) override;

protected:
    void beginNative() override { run(QStringLiteral("BEGIN IMMEDIATE")); }
    void commitNative() override;
    void rollbackNative() override;

private:
    sqlite3 *handle(const QString &sql) const;
    [[noreturn]] void fail(int rc, const QString &sql);
    // Compiles exactly one statement of already rewritten text.
    Statement compile(const QString &sql, const QString &shownSql);
    // The compiled statement for the caller's desktop SQL text, from the
    // cache when it is there.
    StatementLease acquire(const QString &sql);
    void bind(sqlite3_stmt *stmt, const QVariantList &params, const QString &sql);
    int step(sqlite3_stmt *stmt, const QString &sql);
    void run(const QString &sql);

    // Waits while another process holds the file locked, up to the busy
    // timeout, with the busy pointer shown once the wait is noticeable.
    static int onBusy(void *self, int count);
    void endBusyWait();

    sqlite3 *m_db = nullptr;
    QString m_path;
    StatementCache m_cache;
    int m_busyTimeoutMs = kDefaultBusyTimeoutMs;
    QElapsedTimer m_busySince;
    bool m_busyPointer = false;
};

SqliteConnection::SqliteConnection(const ConnectionString &cs)
    : m_path(cs.path())
{
    const bool memory = m_path == u":memory:";
    const bool create = isTrue(cs.value(QStringLiteral("create")));
    if (!memory && !create && !QFileInfo::exists(m_path))
        throw DbError(ErrorKind::ConnectionLost,
                      QStringLiteral("No se encuentra la base de datos «%1»").arg(m_path),
                      QString::number(SQLITE_CANTOPEN));

    const QString timeout = cs.value(QStringLiteral("busy timeout"));
    bool ok = false;
    const int timeoutMs = timeout.toInt(&ok);
    m_busyTimeoutMs = ok && timeoutMs >= 0 ? timeoutMs : kDefaultBusyTimeoutMs;

    // A connection is used by one thread at a time (the one that opened
    // it): SQLite's own lock around every call on it is not needed.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(m_path.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
        close();
        throw DbError(ErrorKind::ConnectionLost,
                      QStringLiteral("No se puede abrir la base de datos «%1»: %2").arg(m_path, why),
                      QString::number(rc));
    }
    sqlite3_extended_result_codes(m_db, 1);
    // Before any statement, the key check included: another till writing to
    // the file is waited for, not an error.
    sqlite3_busy_handler(m_db, &SqliteConnection::onBusy, this);

    try {
        const QString password = cs.password();
        if (!password.isEmpty()) {
            QByteArray key = password.toUtf8();
            const int keyRc = sqlite3_key(m_db, key.constData(), int(key.size()));
            key.fill('\0');
            if (keyRc != SQLITE_OK)
                fail(keyRc, {});
        }
        // The key is only tried on the first read.
        Statement check;
        sqlite3_stmt *raw = nullptr;
        int checkRc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &raw, nullptr);
        check.reset(raw);
        if (checkRc == SQLITE_OK) {
            checkRc = sqlite3_step(raw);
            if (checkRc == SQLITE_ROW)
                checkRc = SQLITE_OK;
        }
        endBusyWait();
        if ((checkRc & 0xff) == SQLITE_NOTADB)
            throw DbError(ErrorKind::WrongPassword,
                          QStringLiteral("La contraseña de la base de datos «%1» no es correcta").arg(m_path),
                          QString::number(checkRc));
        if (checkRc != SQLITE_OK)
            fail(checkRc, {});
        check.reset();

        run(QStringLiteral("PRAGMA foreign_keys=ON"));
        desktop::registerDesktopFunctions(m_db);
    } catch (...) {
        close();
        throw;
    }
}

void SqliteConnection::close()
{
    endBusyWait();
    m_cache.clear();
    if (!m_db)
        return;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

int SqliteConnection::onBusy(void *self, int count)
{
    auto *conn = static_cast<SqliteConnection *>(self);
    if (count == 0)
        conn->m_busySince.start();
    const qint64 waited = conn->m_busySince.elapsed();
    if (waited >= conn->m_busyTimeoutMs)
        return 0;  // give up: the statement fails as busy
    // Only the screen thread of a till with screens changes the pointer.
    if (!conn->m_busyPointer && waited >= 100 && qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        conn->m_busyPointer = true;
    }
    // Short naps first, so a lock freed at once costs little.
    static constexpr int kNapsMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    const int nap = count < int(std::size(kNapsMs)) ? kNapsMs[count] : 100;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min<qint64>(nap, conn->m_busyTimeoutMs - waited)));
    return 1;
}

void SqliteConnection::endBusyWait()
{
    if (m_busyPointer) {
        m_busyPointer = false;
        QGuiApplication::restoreOverrideCursor();
    }
}

sqlite3 *SqliteConnection::handle(const QString &sql) const
{
    if (!m_db)
        throw DbError(ErrorKind::ConnectionLost,
                      QStringLiteral("La conexión con la base de datos «%1» está cerrada").arg(m_path), {}, sql);
    return m_db;
}

void SqliteConnection::fail(int rc, const QString &sql)
{
    endBusyWait();
    const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw DbError(kindFor(rc), message, QString::number(rc), sql);
}

Statement SqliteConnection::compile(const QString &sql, const QString &shownSql)
{
    sqlite3 *db = handle(shownSql);
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *raw = nullptr;
    const char *tail = nullptr;
    int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &raw, &tail);
    Statement stmt(raw);
    endBusyWait();
    if (rc != SQLITE_OK)
        fail(rc, shownSql);
    if (!stmt)
        throw DbError(ErrorKind::Other, QStringLiteral("La sentencia SQL está vacía"), {}, shownSql);
    // A second statement in the text would silently not run.
    const int rest = int(utf8.constData() + utf8.size() - tail);
    if (tail && rest > 0) {
        sqlite3_stmt *extra = nullptr;
        rc = sqlite3_prepare_v2(db, tail, rest, &extra, nullptr);
        Statement guard(extra);
        if (rc != SQLITE_OK || extra)
            throw DbError(ErrorKind::Other, QStringLiteral("Solo se admite una sentencia SQL cada vez"), {},
                          shownSql);
    }
    return stmt;
}

StatementLease SqliteConnection::acquire(const QString &sql)
{
    handle(sql);
    if (StatementCache::Entry *entry = m_cache.find(sql)) {
        if (!entry->inUse)
            return StatementLease(entry);
        return StatementLease(compile(desktop::rewriteDesktopSql(sql), sql));
    }
    return StatementLease(m_cache.add(sql, compile(desktop::rewriteDesktopSql(sql), sql)));
}

void SqliteConnection::bind(sqlite3_stmt *stmt, const QVariantList &params, const QString &sql)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != params.size())
        throw DbError(ErrorKind::Other,
                      QStringLiteral("La sentencia espera %1 parámetros y recibe %2").arg(expected).arg(params.size()),
                      {}, sql);
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params.at(i);
        const int at = i + 1;
        int rc = SQLITE_OK;
        auto bindText = [&](const QString &text) {
            const QByteArray utf8 = text.toUtf8();
            if (utf8.contains('\0'))  // as on the server, whose texts hold no NUL
                throw DbError(ErrorKind::Other, textoConNulo(i), {}, sql);
            return sqlite3_bind_text(stmt, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        };
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(stmt, at);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool: rc = sqlite3_bind_int(stmt, at, v.toBool() ? -1 : 0); break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::ULong:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::UChar: rc = sqlite3_bind_int64(stmt, at, v.toLongLong()); break;
            case QMetaType::ULongLong: rc = sqlite3_bind_int64(stmt, at, sqlite3_int64(v.toULongLong())); break;
            case QMetaType::Double:
            case QMetaType::Float: rc = sqlite3_bind_double(stmt, at, v.toDouble()); break;
            case QMetaType::QDate:
            case QMetaType::QTime:
            case QMetaType::QDateTime: {
                const QString iso = fmt::isoText(v);
                rc = iso.isEmpty() ? sqlite3_bind_null(stmt, at) : bindText(iso);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                rc = sqlite3_bind_blob(stmt, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QString:
            case QMetaType::QChar: rc = bindText(v.toString()); break;
            default:
                if (!v.canConvert<QString>())
                    throw DbError(ErrorKind::Other,
                                  QStringLiteral("Tipo de parámetro no admitido: %1").arg(QLatin1String(v.typeName())),
                                  {}, sql);
                rc = bindText(v.toString());
                break;
            }
        }
        if (rc != SQLITE_OK)
            fail(rc, sql);
    }
}

int SqliteConnection::step(sqlite3_stmt *stmt, const QString &sql)
{
    const int rc = sqlite3_step(stmt);
    endBusyWait();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(rc, sql);
    return rc;
}

void SqliteConnection::run(const QString &sql)
{
    const StatementLease stmt = acquire(sql);
    while (step(stmt.get(), sql) == SQLITE_ROW) {
    }
}

int SqliteConnection::execute(const QString &sql, const QVariantList &params)
{
    const StatementLease stmt = acquire(sql);
    bind(stmt.get(), params, sql);
    const int before = sqlite3_total_changes(m_db);
    while (step(stmt.get(), sql) == SQLITE_ROW) {
    }
    // sqlite3_changes keeps the last DML count across DDL; only trust it when something changed.
    return sqlite3_total_changes(m_db) == before ? 0 : sqlite3_changes(m_db);
}

Recordset SqliteConnection::query(const QString &sql, const QVariantList &params)
{
    const StatementLease stmt = acquire(sql);
    bind(stmt.get(), params, sql);
    // The first step may re-prepare the statement (another connection changed
    // the schema, e.g. "SELECT *" gained a column), so the columns are read
    // after it.
    int rc = step(stmt.get(), sql);
    ResultShape own;
    ResultShape *shape = stmt.shape() ? stmt.shape() : &own;
    shape->follow(stmt.get());
    const int columns = int(shape->dates.size());
    std::vector<ColumnReader> &readers = shape->readers;
    std::vector<Recordset::Row> rows;
    for (; rc == SQLITE_ROW; rc = step(stmt.get(), sql)) {
        Recordset::Row row;
        row.reserve(size_t(columns));
        for (ColumnReader &reader : readers)
            row.push_back(reader.read(stmt.get()));
        rows.push_back(std::move(row));
    }
    return Recordset(shape->columns, std::move(rows));
}

namespace {

class LectorSqlite : public RowReader
{
public:
    LectorSqlite(sqlite3_stmt *stmt, std::vector<ColumnReader> &readers) : m_stmt(stmt), m_readers(readers) {}
    bool isNull(int column) const override { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
    QString text(int column) const override { return m_readers[size_t(column)].text(m_stmt); }
    double number(int column) const override { return m_readers[size_t(column)].number(m_stmt); }
    QVariant value(int column) const override { return m_readers[size_t(column)].read(m_stmt); }
    bool textIfSet(int column, QString &out) const override { return m_readers[size_t(column)].textIfSet(m_stmt, out); }
    bool numberIfSet(int column, double &out) const override
    {
        return m_readers[size_t(column)].numberIfSet(m_stmt, out);
    }
    bool integerCell(int column, qint64 &out) const override
    {
        return m_readers[size_t(column)].integerCell(m_stmt, out);
    }
    bool utf8Cell(int column, QByteArrayView &out) const override
    {
        return m_readers[size_t(column)].utf8Cell(m_stmt, out);
    }

private:
    sqlite3_stmt *m_stmt;
    std::vector<ColumnReader> &m_readers;
};

} // namespace

void SqliteConnection::forEachTypedRow(const QString &sql, const QVariantList &params, const TypedRowHandler &handler)
{
    const StatementLease stmt = acquire(sql);
    bind(stmt.get(), params, sql);
    int rc = step(stmt.get(), sql);
    const int columns = sqlite3_column_count(stmt.get());
    QStringList names;
    names.reserve(columns);
    std::vector<ColumnReader> readers;
    readers.reserve(size_t(columns));
    for (int c = 0; c < columns; ++c) {
        names << QString::fromUtf8(sqlite3_column_name(stmt.get(), c));
        readers.emplace_back(stmt.get(), c);
    }
    const LectorSqlite lector(stmt.get(), readers);
    for (; rc == SQLITE_ROW; rc = step(stmt.get(), sql))
        handler(names, lector);
}

void SqliteConnection::forEachRow(const QString &sql, const QVariantList &params, const RowHandler &handler)
{
    Recordset::Row row;
    forEachTypedRow(sql, params, [&](const QStringList &names, const RowReader &reader) {
        row.clear();
        for (int c = 0; c < names.size(); ++c)
            row.push_back(reader.value(c));
        handler(names, row);
    });
}

void SqliteConnection::executeScript(const QString &sql)
{
    sqlite3 *db = handle(sql);
    const QByteArray utf8 = desktop::rewriteDesktopSql(sql).toUtf8();
    const char *at = utf8.constData();
    const char *end = at + utf8.size();
    while (at < end) {
        sqlite3_stmt *raw = nullptr;
        const char *tail = nullptr;
        const int rc = sqlite3_prepare_v2(db, at, int(end - at), &raw, &tail);
        Statement stmt(raw);
        endBusyWait();
        if (rc != SQLITE_OK)
            fail(rc, QString::fromUtf8(at, int(end - at)).trimmed());  // the tail is unset on failure
        const QString statementSql = QString::fromUtf8(at, int(tail - at)).trimmed();
        if (!tail || tail == at)
            break;
        at = tail;
        if (!stmt)
            continue;  // blanks or comments
        while (step(stmt.get(), statementSql) == SQLITE_ROW) {
        }
    }
}

void SqliteConnection::prepare(const QString &sql)
{
    // Always compiled afresh: a check must see today's schema.
    compile(desktop::rewriteDesktopSql(sql), sql);
}

void SqliteConnection::commitNative()
{
    try {
        run(QStringLiteral("COMMIT"));
    } catch (const DbError &) {
        // A failed commit (busy readers, full disk) must not leave the transaction open.
        if (m_db && !sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SqliteConnection::rollbackNative()
{
    // SQLite may already have rolled back by itself after an I/O or busy error.
    if (m_db && sqlite3_get_autocommit(m_db))
        return;
    run(QStringLiteral("ROLLBACK"));
}

bool SqliteConnection::tableExists(const QString &table)
{
    const QString sql = QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    const StatementLease stmt = acquire(sql);
    bind(stmt.get(), {table}, sql);
    return step(stmt.get(), sql) == SQLITE_ROW;
}

QStringList SqliteConnection::columnNames(const QString &table)
{
    // PRAGMA takes no parameters here (no pragma_table_info() before SQLite 3.16): quote the name.
    QString quoted = table;
    quoted.replace(u'"', QLatin1String("\"\""));
    const QString sql = QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted);
    Statement stmt = compile(sql, sql);
    QStringList names;
    while (step(stmt.get(), sql) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 1)));
    return names;
}

} // namespace

std::unique_ptr<Connection> openSqlite(const ConnectionString &cs)
{
    return std::make_unique<SqliteConnection>(cs);
}

bool sqliteForEachRow(Connection &connection, const QString &sql, const QVariantList &params, const RowHandler &handler)
{
    auto *own = dynamic_cast<SqliteConnection *>(&connection);
    if (!own)
        return false;
    own->forEachRow(sql, params, handler);
    return true;
}

bool sqliteForEachTypedRow(Connection &connection, const QString &sql, const QVariantList &params,
                           const TypedRowHandler &handler)
{
    auto *own = dynamic_cast<SqliteConnection *>(&connection);
    if (!own)
        return false;
    own->forEachTypedRow(sql, params, handler);
    return true;
}

} // namespace tpv::db
