#include "platform/schema.h"

#include <algorithm>

#include "platform/desktop_dialect.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <optional>

namespace tpv::db {

namespace {

constexpr char VersionCode[] = "VERSION_ACTUALIZA";
constexpr char VersionDescription[] = "Control para saber actualizar la base de datos ";

// Serialises schema work of several tills starting at once on the server.
constexpr qint64 SchemaLockKey = 7400044;

// ---------------------------------------------------------------- parsing

struct Token {
    enum Kind { Word, Number, String, Punct } kind;
    QString text;
};

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

std::optional<ColumnType> columnType(const QString &word)
{
    struct Name {
        const char *word;
        ColumnType type;
    };
    static constexpr Name names[] = {
        {"text", ColumnType::Text},         {"memo", ColumnType::Memo},         {"int", ColumnType::Int},
        {"bigint", ColumnType::BigInt},     {"double", ColumnType::Double},     {"yesno", ColumnType::YesNo},
        {"date", ColumnType::Date},         {"time", ColumnType::Time},         {"datetime", ColumnType::DateTime},
        {"identity", ColumnType::Identity}, {"blob", ColumnType::Blob},
    };
    for (const Name &n : names)
        if (word == QLatin1String(n.word))
            return n.type;
    return std::nullopt;
}

class Parser
{
public:
    explicit Parser(QString fileName) : m_file(std::move(fileName)) {}

    std::vector<SchemaTable> parse(const QString &text)
    {
        const QStringList lines = text.split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            m_line = i + 1;
            m_tokens = tokenize(lines.at(i));
            m_pos = 0;
            if (!m_tokens.empty())
                parseLine();
        }
        finishTable();
        return std::move(m_tables);
    }

private:
    [[noreturn]] void fail(const QString &message) const { throw SchemaError(m_file, m_line, message); }

    std::vector<Token> tokenize(const QString &line) const
    {
        std::vector<Token> out;
        int i = 0;
        const int n = int(line.size());
        while (i < n) {
            const QChar c = line.at(i);
            if (c.isSpace()) {
                ++i;
            } else if (c == u'#') {
                break;
            } else if (isAsciiLetter(c)) {
                const int start = i;
                while (i < n && (isAsciiLetter(line.at(i)) || isAsciiDigit(line.at(i))))
                    ++i;
                out.push_back({Token::Word, line.mid(start, i - start)});
            } else if (isAsciiDigit(c) || (c == u'-' && i + 1 < n && isAsciiDigit(line.at(i + 1)))) {
                const int start = i++;
                while (i < n && isAsciiDigit(line.at(i)))
                    ++i;
                if (i + 1 < n && line.at(i) == u'.' && isAsciiDigit(line.at(i + 1))) {
                    ++i;
                    while (i < n && isAsciiDigit(line.at(i)))
                        ++i;
                }
                out.push_back({Token::Number, line.mid(start, i - start)});
            } else if (c == u'\'') {
                const int start = i++;
                bool closed = false;
                while (i < n) {
                    if (line.at(i) == u'\'') {
                        if (i + 1 < n && line.at(i + 1) == u'\'') {
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    ++i;
                }
                if (!closed)
                    fail(QStringLiteral("unterminated text literal"));
                out.push_back({Token::String, line.mid(start, i - start)});
            } else if (c == u'(' || c == u')' || c == u',') {
                out.push_back({Token::Punct, QString(c)});
                ++i;
            } else {
                fail(QStringLiteral("unexpected character '%1'").arg(c));
            }
        }
        return out;
    }

    bool atEnd() const { return m_pos >= int(m_tokens.size()); }

    const Token *peek(int ahead = 0) const
    {
        const int at = m_pos + ahead;
        return at < int(m_tokens.size()) ? &m_tokens[size_t(at)] : nullptr;
    }

    static bool isWord(const Token *t, const char *word)
    {
        return t && t->kind == Token::Word && t->text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    static bool isPunct(const Token *t, QChar c) { return t && t->kind == Token::Punct && t->text == c; }

    QString expectName(const char *what)
    {
        const Token *t = peek();
        if (!t || t->kind != Token::Word)
            fail(QStringLiteral("%1 expected").arg(QLatin1String(what)));
        ++m_pos;
        return t->text;
    }

    void expectPunct(QChar c)
    {
        if (!isPunct(peek(), c))
            fail(QStringLiteral("'%1' expected").arg(c));
        ++m_pos;
    }

    void expectEnd()
    {
        if (!atEnd())
            fail(QStringLiteral("unexpected '%1'").arg(peek()->text));
    }

    // "(A, B)": names of columns already declared in the current table.
    QStringList columnList(const char *what, QStringList *terms = nullptr)
    {
        expectPunct(u'(');
        QStringList names;
        QSet<QString> seen;
        for (;;) {
            // An index may hold a column without the leading characters a
            // look-up ignores: ltrim(Column, '0'), the same text on both engines.
            const bool trimmed = terms && isWord(peek(), "ltrim") && isPunct(peek(1), u'(');
            if (trimmed)
                m_pos += 2;
            const QString name = expectName("column name");
            const SchemaColumn *column = m_table->column(name);
            if (!column)
                fail(QStringLiteral("%1 names unknown column '%2' of table %3")
                         .arg(QLatin1String(what), name, m_table->name));
            QString term = column->name;
            if (trimmed) {
                expectPunct(u',');
                const Token *chars = peek();
                if (!chars || chars->kind != Token::String)
                    fail(QStringLiteral("ltrim: the characters to drop expected as a 'text'"));
                ++m_pos;
                expectPunct(u')');
                term = QStringLiteral("ltrim(%1, %2)").arg(column->name, chars->text);
            }
            if (seen.contains(term.toLower()))
                fail(QStringLiteral("column '%1' listed twice").arg(name));
            seen.insert(term.toLower());
            names << column->name;
            if (terms)
                *terms << term;
            if (isPunct(peek(), u','))
                ++m_pos;
            else
                break;
        }
        expectPunct(u')');
        expectEnd();
        return names;
    }

    void parseLine()
    {
        const bool extends = isWord(peek(), "extend") && isWord(peek(1), "table");
        if (extends || isWord(peek(), "table")) {
            m_pos += extends ? 2 : 1;
            const QString name = expectName("table name");
            expectEnd();
            finishTable();
            for (const SchemaTable &t : m_tables)
                if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                    fail(QStringLiteral("table %1 declared twice").arg(name));
            m_tables.push_back(SchemaTable{name, {}, {}, {}, m_file, m_line, extends});
            m_table = &m_tables.back();
            m_hasIdentity = false;
            return;
        }
        if (!m_table)
            fail(QStringLiteral("declaration outside a table"));
        if (isWord(peek(), "primary") && isPunct(peek(1), u'(')) {
            ++m_pos;
            if (!m_table->primaryKey.isEmpty())
                fail(QStringLiteral("table %1 has a primary key already").arg(m_table->name));
            if (m_hasIdentity)
                fail(QStringLiteral("table %1 has an identity column, which is its key").arg(m_table->name));
            m_table->primaryKey = columnList("primary key");
            return;
        }
        if ((isWord(peek(), "index") || isWord(peek(), "unique")) && peek(1) && peek(1)->kind == Token::Word) {
            SchemaIndex index;
            index.unique = isWord(peek(), "unique");
            ++m_pos;
            index.name = expectName("index name");
            for (const SchemaTable &t : m_tables)
                for (const SchemaIndex &other : t.indexes)
                    if (other.name.compare(index.name, Qt::CaseInsensitive) == 0)
                        fail(QStringLiteral("index %1 declared twice").arg(index.name));
            index.columns = columnList("index", &index.terms);
            m_table->indexes.push_back(index);
            return;
        }
        parseColumn();
    }

    void parseColumn()
    {
        SchemaColumn column;
        column.name = expectName("column name");
        if (m_table->column(column.name))
            fail(QStringLiteral("column %1 declared twice in table %2").arg(column.name, m_table->name));
        const QString type = expectName("column type").toLower();
        const std::optional<ColumnType> found = columnType(type);
        if (!found)
            fail(QStringLiteral("unknown type '%1'").arg(type));
        column.type = *found;
        if (column.type == ColumnType::Text) {
            const Token *t = peek(1);
            bool ok = false;
            const int length = isPunct(peek(), u'(') && t && t->kind == Token::Number ? t->text.toInt(&ok) : 0;
            if (!ok || length <= 0)
                fail(QStringLiteral("text needs a length above 0, as text(50)"));
            m_pos += 2;
            expectPunct(u')');
            column.length = length;
        }
        if (column.type == ColumnType::Identity) {
            if (m_hasIdentity)
                fail(QStringLiteral("table %1 has two identity columns").arg(m_table->name));
            if (!m_table->primaryKey.isEmpty())
                fail(QStringLiteral("table %1 has a primary key and an identity column").arg(m_table->name));
            m_hasIdentity = true;
        }
        while (!atEnd()) {
            if (isWord(peek(), "primary")) {
                ++m_pos;
                if (column.type == ColumnType::Identity)
                    fail(QStringLiteral("an identity column is a primary key already"));
                if (!m_table->primaryKey.isEmpty() || m_hasIdentity)
                    fail(QStringLiteral("table %1 has a primary key already; "
                                        "declare a key of several columns as primary (A, B)")
                             .arg(m_table->name));
                m_table->primaryKey = {column.name};
            } else if (isWord(peek(), "notnull")) {
                ++m_pos;
                column.notNull = true;
            } else if (isWord(peek(), "default")) {
                ++m_pos;
                if (!column.defaultValue.isEmpty())
                    fail(QStringLiteral("two defaults for column %1").arg(column.name));
                column.defaultValue = defaultLiteral(column);
            } else {
                fail(QStringLiteral("unknown modifier '%1'").arg(peek()->text));
            }
        }
        m_table->columns.push_back(column);
    }

    QString defaultLiteral(const SchemaColumn &column)
    {
        const Token *t = peek();
        if (!t)
            fail(QStringLiteral("default value expected"));
        ++m_pos;
        const auto wrong = [&](const char *wanted) {
            fail(QStringLiteral("default of column %1 must be %2").arg(column.name, QLatin1String(wanted)));
        };
        switch (column.type) {
        case ColumnType::Text:
        case ColumnType::Memo:
        case ColumnType::Date:
        case ColumnType::Time:
        case ColumnType::DateTime:
            if (t->kind != Token::String)
                wrong("a 'quoted text'");
            return t->text;
        case ColumnType::Int:
        case ColumnType::BigInt:
            if (t->kind != Token::Number || t->text.contains(u'.'))
                wrong("a whole number");
            return t->text;
        case ColumnType::Double:
            if (t->kind != Token::Number)
                wrong("a number");
            return t->text;
        case ColumnType::YesNo:
            if (!isWord(t, "yes") && !isWord(t, "no"))
                wrong("yes or no");
            return t->text.toLower();
        case ColumnType::Identity:
        case ColumnType::Blob:
            fail(QStringLiteral("column %1 cannot have a default").arg(column.name));
        }
        return {};
    }

    void finishTable()
    {
        if (m_table && m_table->columns.empty())
            throw SchemaError(m_file, m_table->line, QStringLiteral("table %1 has no columns").arg(m_table->name));
        m_table = nullptr;
    }

    QString m_file;
    int m_line = 0;
    std::vector<Token> m_tokens;
    int m_pos = 0;
    std::vector<SchemaTable> m_tables;
    SchemaTable *m_table = nullptr;  // points into m_tables; no push_back while set
    bool m_hasIdentity = false;
};

// ---------------------------------------------------------------- DDL

QString typeSql(ColumnType type, Engine engine)
{
    const bool pg = engine == Engine::PostgreSQL;
    switch (type) {
    case ColumnType::Text:
    case ColumnType::Memo:
        return pg ? QStringLiteral("citext") : QStringLiteral("TEXT COLLATE NOCASE");
    case ColumnType::Int:
        return pg ? QStringLiteral("integer") : QStringLiteral("INTEGER");
    case ColumnType::BigInt:
        return pg ? QStringLiteral("bigint") : QStringLiteral("INTEGER");
    case ColumnType::Double:
        return pg ? QStringLiteral("double precision") : QStringLiteral("REAL");
    case ColumnType::YesNo:
        return pg ? QStringLiteral("smallint") : QStringLiteral("INTEGER");
    case ColumnType::Date:
        return pg ? QStringLiteral("date") : QStringLiteral("DATE");
    case ColumnType::Time:
        return pg ? QStringLiteral("time(0)") : QStringLiteral("TIME");
    case ColumnType::DateTime:
        return pg ? QStringLiteral("timestamp(0)") : QStringLiteral("DATETIME");
    case ColumnType::Identity:
        return pg ? QStringLiteral("integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                  : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case ColumnType::Blob:
        return pg ? QStringLiteral("bytea") : QStringLiteral("BLOB");
    }
    return {};
}

QString defaultSql(const SchemaColumn &column, Engine engine)
{
    if (column.type == ColumnType::YesNo)
        return column.defaultValue == u"yes" ? (engine == Engine::PostgreSQL ? QStringLiteral("1") : QStringLiteral("-1"))
                                             : QStringLiteral("0");
    return column.defaultValue;
}

// Neither engine keeps a declared text length by itself (citext and SQLite
// text take any length): each text(n) column carries a named check. The
// name holds the column and its length, so the refusal can say both.
QString lengthCheckName(const SchemaColumn &column)
{
    return QStringLiteral("largo_%1_%2").arg(column.name).arg(column.length);
}

QString lengthCheckSql(const SchemaColumn &column, Engine engine)
{
    if (engine == Engine::PostgreSQL)
        return QStringLiteral("CONSTRAINT \"%1\" CHECK (char_length(%2::text) <= %3)")
            .arg(lengthCheckName(column), column.name)
            .arg(column.length);
    return QStringLiteral("CONSTRAINT %1 CHECK (length(%2) <= %3)")
        .arg(lengthCheckName(column), column.name)
        .arg(column.length);
}

QString columnSql(const SchemaColumn &column, Engine engine, bool notNull)
{
    QString sql = column.name + u' ' + typeSql(column.type, engine);
    if (notNull)
        sql += QStringLiteral(" NOT NULL");
    if (!column.defaultValue.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + defaultSql(column, engine);
    if (column.type == ColumnType::Text)
        sql += u' ' + lengthCheckSql(column, engine);
    return sql;
}

QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SchemaError(path, 0, QStringLiteral("cannot be read"));
    return QString::fromUtf8(file.readAll());
}

QStringList resourceFiles(const QString &folder, const QString &pattern)
{
    const QDir dir(folder);
    QStringList paths;
    for (const QString &name : dir.entryList({pattern}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

// What each existing table says of its checks, by lower-case table name:
// on the server the names of its check constraints, on SQLite its DDL and
// that of its triggers.
QHash<QString, QString> existingChecks(Connection &conn)
{
    QHash<QString, QString> out;
    Recordset rs = conn.engine() == Engine::PostgreSQL
                       ? conn.query(QStringLiteral("SELECT c.relname AS tabla, k.conname AS texto FROM pg_constraint k "
                                                   "JOIN pg_class c ON c.oid = k.conrelid "
                                                   "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                                   "WHERE k.contype = 'c' AND n.nspname = current_schema()"))
                       : conn.query(QStringLiteral("SELECT tbl_name AS tabla, sql AS texto FROM sqlite_master "
                                                   "WHERE type IN ('table', 'trigger') AND sql IS NOT NULL"));
    for (; !rs.eof(); rs.moveNext())
        out[rs.text(QStringLiteral("tabla")).toLower()] += u'|' + rs.text(QStringLiteral("texto")) + u'|';
    return out;
}

// The widest length check a column already has: its length (0 when none)
// and its name as stored.
std::pair<int, QString> existingLengthCheck(const QString &checks, const SchemaColumn &column)
{
    const QRegularExpression re(QStringLiteral("largo_%1_(\\d+)\\b").arg(QRegularExpression::escape(column.name)),
                                QRegularExpression::CaseInsensitiveOption);
    std::pair<int, QString> widest{0, QString()};
    for (auto it = re.globalMatch(checks); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (const int length = m.captured(1).toInt(); length > widest.first)
            widest = {length, m.captured(0)};
    }
    return widest;
}

// A desktop file's table as stored: its own text and the text of its
// indexes and triggers. Empty when the table is missing, names another
// table in a foreign key, or another object (a foreign key, a view, a
// trigger of another table) names it: such a table is never made again.
struct DesktopTable {
    struct Object {
        QString type, name, sql;
        bool changed = false;
    };
    QString sql;
    std::vector<Object> own;  // the table's indexes and triggers
};

std::optional<DesktopTable> desktopTableToRebuild(Connection &conn, const QString &table)
{
    const auto nocase = QRegularExpression::CaseInsensitiveOption;
    const QString name = QRegularExpression::escape(table);
    const QRegularExpression namesTable(QStringLiteral("\\b%1\\b").arg(name), nocase);
    const QRegularExpression referencesTable(QStringLiteral("REFERENCES\\s+[\"`\\[]?%1\\b").arg(name), nocase);
    DesktopTable out;
    for (Recordset rs = conn.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL"));
         !rs.eof(); rs.moveNext()) {
        const QString type = rs.text(QStringLiteral("type"));
        const QString sql = rs.text(QStringLiteral("sql"));
        if (rs.text(QStringLiteral("tbl_name")).compare(table, Qt::CaseInsensitive) != 0) {
            // Another table's length triggers name only its own columns.
            const bool lengthTrigger = type == u"trigger" && rs.text(QStringLiteral("name")).startsWith(QStringLiteral("largo_"), Qt::CaseInsensitive);
            if (type == u"table" ? sql.contains(referencesTable) : !lengthTrigger && sql.contains(namesTable))
                return std::nullopt;
        } else if (type == u"table") {
            out.sql = sql;
        } else {
            out.own.push_back({type, rs.text(QStringLiteral("name")), sql});
        }
    }
    if (out.sql.isEmpty() || out.sql.contains(QStringLiteral("REFERENCES"), Qt::CaseInsensitive))
        return std::nullopt;
    return out;
}

// The rebuild SQLite documents for a change it cannot make in place: a new
// table from `body` (the column list in parentheses), every row copied with
// its row id (a column listed in `values` from that expression, the others
// as stored), the old table dropped and the new one renamed, its indexes,
// triggers and AUTOINCREMENT counter restored, in one transaction that
// leaves the file as it was when any statement fails or a row is missing
// from the copy. False, and nothing done, when a table holds the copy's
// name already.
bool rebuildDesktopTable(Connection &conn, const QString &table, const DesktopTable &stored, const QString &body,
                         const QHash<QString, QString> &values = {})
{
    const QString copy = QStringLiteral("tpv_rehace_") + table;
    if (conn.tableExists(copy))
        return false;
    Transaction tx(conn);
    conn.execute(QStringLiteral("CREATE TABLE %1 %2").arg(copy, body));
    QStringList columns{QStringLiteral("rowid")};
    QStringList selected{QStringLiteral("rowid")};
    for (const QString &c : conn.columnNames(table)) {
        const QString quoted = u'"' + QString(c).replace(u'"', QLatin1String("\"\"")) + u'"';
        columns << quoted;
        selected << values.value(c.toLower(), quoted);
    }
    conn.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                     .arg(copy, columns.join(QStringLiteral(", ")), selected.join(QStringLiteral(", ")), table));
    const auto count = [&](const QString &t) {
        return conn.query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(t)).integer(QStringLiteral("n"));
    };
    if (count(copy) != count(table))
        throw DbError(ErrorKind::Other, QStringLiteral("La copia de %1 no tiene todas sus filas").arg(table));
    // Dropping the table drops its counter row: the copy keeps the highest
    // number ever given, so a deleted row's number is never given again.
    std::optional<qint64> counter;
    if (conn.tableExists(QStringLiteral("sqlite_sequence"))) {
        Recordset seq = conn.query(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE"), {table});
        if (!seq.isEmpty())
            counter = seq.integer(QStringLiteral("seq"));
    }
    conn.execute(QStringLiteral("DROP TABLE %1").arg(table));
    conn.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(copy, table));
    for (const DesktopTable::Object &o : stored.own)
        conn.execute(o.sql);
    if (counter) {
        conn.execute(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ? COLLATE NOCASE AND seq < ?"),
                     {*counter, table, *counter});
        // An empty table's copy made no counter row of its own.
        if (conn.query(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE"), {table}).isEmpty())
            conn.execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {table, *counter});
    }
    tx.commit();
    return true;
}

// SQLite cannot alter a check in place: it lives in the table's stored text
// or, for a table an older program made, in the table's two length
// triggers. The triggers are made again with the wider length. A check of
// the table's own text takes the table rebuild. A table that another
// object names keeps its narrower check.
void widenDesktopCheck(Connection &conn, const QString &table, const SchemaColumn &column, const QString &oldName,
                       int oldLength)
{
    const auto nocase = QRegularExpression::CaseInsensitiveOption;
    const QRegularExpression inTable(
        QStringLiteral("CONSTRAINT\\s+[\"`]?%1[\"`]?\\s+CHECK\\s*\\(\\s*length\\(\\s*[\"`]?%2[\"`]?\\s*\\)\\s*<=\\s*%3\\s*\\)")
            .arg(QRegularExpression::escape(oldName), QRegularExpression::escape(column.name))
            .arg(oldLength),
        nocase);
    const QRegularExpression inTrigger(
        QStringLiteral("CHECK constraint failed: %1'\\)\\s*WHERE\\s+length\\(\\s*NEW\\.%2\\s*\\)\\s*>\\s*%3\\b")
            .arg(QRegularExpression::escape(oldName), QRegularExpression::escape(column.name))
            .arg(oldLength),
        nocase);
    const QString widerTrigger = QStringLiteral("CHECK constraint failed: %1') WHERE length(NEW.%2) > %3")
                                     .arg(lengthCheckName(column), column.name)
                                     .arg(column.length);

    std::optional<DesktopTable> stored = desktopTableToRebuild(conn, table);
    if (!stored)
        return;
    for (DesktopTable::Object &o : stored->own) {
        if (o.type != u"trigger" || !o.sql.contains(inTrigger))
            continue;
        o.sql.replace(inTrigger, widerTrigger);
        o.changed = true;
    }
    if (!stored->sql.contains(inTable)) {
        Transaction tx(conn);
        for (const DesktopTable::Object &o : stored->own) {
            if (!o.changed)
                continue;
            conn.execute(QStringLiteral("DROP TRIGGER \"%1\"").arg(o.name));
            conn.execute(o.sql);
        }
        tx.commit();
        return;
    }
    QString body = stored->sql.mid(stored->sql.indexOf(u'('));
    body.replace(inTable, lengthCheckSql(column, Engine::SQLite));
    rebuildDesktopTable(conn, table, *stored, body);
}

// A text column whose check is there at its declared length or wider: true.
// A narrower check is widened first (a length is never narrowed); on a
// desktop file a table that other objects name keeps it. False when the
// column has no length check at all.
bool widenLengthCheck(Connection &conn, const SchemaTable &table, const SchemaColumn &column, const QString &checks)
{
    const bool pg = conn.engine() == Engine::PostgreSQL;
    const QString name = lengthCheckName(column);
    if (pg ? checks.contains(u'|' + name + u'|') : checks.contains(name, Qt::CaseInsensitive))
        return true;
    const auto [oldLength, oldName] = existingLengthCheck(checks, column);
    if (oldLength == 0)
        return false;
    if (oldLength >= column.length)
        return true;
    if (pg) {
        conn.execute(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT \"%2\"").arg(table.name, oldName));
        conn.execute(QStringLiteral("ALTER TABLE %1 ADD %2 NOT VALID").arg(table.name, lengthCheckSql(column, Engine::PostgreSQL)));
    } else {
        widenDesktopCheck(conn, table.name, column, oldName, oldLength);
    }
    return true;
}

// A column once text(n) and now declared memo takes texts of any length:
// its length check goes. On the server the constraint is dropped; on a
// desktop file the check leaves the table's stored text (the table is made
// again, its rows kept) or the refusal leaves the table's length triggers,
// a trigger left with no refusal going with it. A desktop table that other
// objects name keeps its check.
void dropLengthCheck(Connection &conn, const SchemaTable &table, const SchemaColumn &column, const QString &checks)
{
    const auto [oldLength, oldName] = existingLengthCheck(checks, column);
    if (oldLength == 0)
        return;
    if (conn.engine() == Engine::PostgreSQL) {
        conn.execute(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT \"%2\"").arg(table.name, oldName));
        return;
    }
    const auto nocase = QRegularExpression::CaseInsensitiveOption;
    const QRegularExpression inTable(
        QStringLiteral("\\s*CONSTRAINT\\s+[\"`]?%1[\"`]?\\s+CHECK\\s*\\(\\s*length\\(\\s*[\"`]?%2[\"`]?\\s*\\)\\s*<=\\s*%3\\s*\\)")
            .arg(QRegularExpression::escape(oldName), QRegularExpression::escape(column.name))
            .arg(oldLength),
        nocase);
    const QRegularExpression inTrigger(
        QStringLiteral("SELECT\\s+RAISE\\(\\s*ABORT\\s*,\\s*'CHECK constraint failed: %1'\\)\\s*WHERE\\s+length\\(\\s*NEW\\.%2\\s*\\)\\s*>\\s*%3\\s*;\\s*")
            .arg(QRegularExpression::escape(oldName), QRegularExpression::escape(column.name))
            .arg(oldLength),
        nocase);
    static const QRegularExpression emptyBody(QStringLiteral("\\bBEGIN\\s*END\\s*$"), nocase);
    std::optional<DesktopTable> stored = desktopTableToRebuild(conn, table.name);
    if (!stored)
        return;
    for (DesktopTable::Object &o : stored->own) {
        if (o.type != u"trigger" || !o.sql.contains(inTrigger))
            continue;
        o.sql.remove(inTrigger);
        o.changed = true;
    }
    const auto vacio = [&](const DesktopTable::Object &o) { return o.type == u"trigger" && o.sql.contains(emptyBody); };
    if (!stored->sql.contains(inTable)) {
        Transaction tx(conn);
        for (const DesktopTable::Object &o : stored->own) {
            if (!o.changed)
                continue;
            conn.execute(QStringLiteral("DROP TRIGGER \"%1\"").arg(o.name));
            if (!vacio(o))
                conn.execute(o.sql);
        }
        tx.commit();
        return;
    }
    std::erase_if(stored->own, vacio);
    QString body = stored->sql.mid(stored->sql.indexOf(u'('));
    body.remove(inTable);
    rebuildDesktopTable(conn, table.name, *stored, body);
}

// A table made by an older program has its text columns without the
// length checks. The server takes them as constraints that leave the rows
// already stored as they are (NOT VALID); SQLite cannot add a constraint to
// a table, so two triggers per table (new rows, changed rows) refuse an
// over-long text with the same words a check uses.
void addLengthChecks(Connection &conn, const SchemaTable &table, const QString &checks, const QSet<QString> &added)
{
    const bool pg = conn.engine() == Engine::PostgreSQL;
    QStringList refusals;
    for (const SchemaColumn &column : table.columns) {
        if (column.type == ColumnType::Memo && !added.contains(column.name.toLower())) {
            dropLengthCheck(conn, table, column, checks);
            continue;
        }
        // A column added just now came with its check.
        if (column.type != ColumnType::Text || added.contains(column.name.toLower()))
            continue;
        if (widenLengthCheck(conn, table, column, checks))
            continue;
        const QString name = lengthCheckName(column);
        if (pg)
            conn.execute(QStringLiteral("ALTER TABLE %1 ADD %2 NOT VALID")
                             .arg(table.name, lengthCheckSql(column, Engine::PostgreSQL)));
        else
            refusals << QStringLiteral("SELECT RAISE(ABORT, 'CHECK constraint failed: %1') WHERE length(NEW.%2) > %3;")
                            .arg(name, column.name)
                            .arg(column.length);
    }
    if (refusals.isEmpty())
        return;
    conn.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS largo_%1_alta BEFORE INSERT ON %1 BEGIN %2 END")
                     .arg(table.name, refusals.join(u' ')));
    conn.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS largo_%1_cambio BEFORE UPDATE ON %1 BEGIN %2 END")
                     .arg(table.name, refusals.join(u' ')));
}

// The scripts of the rows some tables start with, :/schema/filas/<table>.sql,
// by lower-case table name.
const QHash<QString, QString> &startingRowScripts()
{
    static const QHash<QString, QString> scripts = [] {
        QHash<QString, QString> out;
        for (const QString &path : resourceFiles(QStringLiteral(":/schema/filas"), QStringLiteral("*.sql")))
            out.insert(QFileInfo(path).completeBaseName().toLower(), readResource(path));
        return out;
    }();
    return scripts;
}

// Returns the lower-case names of the tables it created.
QSet<QString> createMissing(Connection &conn, const std::vector<SchemaTable> &tables)
{
    const Engine engine = conn.engine();
    const QHash<QString, QString> checks = existingChecks(conn);
    QSet<QString> created;
    for (const SchemaTable &table : tables) {
        if (!conn.tableExists(table.name)) {
            conn.execute(createTableSql(table, engine));
            created.insert(table.name.toLower());
            addStartingRows(conn, table.name);
        } else {
            QSet<QString> present;
            for (const QString &name : conn.columnNames(table.name))
                present.insert(name.toLower());
            QSet<QString> added;
            for (const SchemaColumn &column : table.columns)
                if (!present.contains(column.name.toLower())) {
                    conn.execute(addColumnSql(table, column, engine));
                    added.insert(column.name.toLower());
                }
            addLengthChecks(conn, table, checks.value(table.name.toLower()), added);
        }
        for (const SchemaIndex &index : table.indexes)
            conn.execute(createIndexSql(table, index));
    }
    return created;
}

// A table whose rows follow another's has a script per engine,
// :/schema/triggers/<table>.<engine>.sql: the part before the line
// "-- fill" makes its triggers and may run again at every start; the part
// after it fills the table from the rows already stored, and runs only when
// the table was created just now.
void applyKeptTables(Connection &conn, const QSet<QString> &created)
{
    const QString suffix = conn.engine() == Engine::PostgreSQL ? QStringLiteral(".postgresql.sql")
                                                              : QStringLiteral(".sqlite.sql");
    static const QRegularExpression fillLine(QStringLiteral("^-- fill\\s*$"), QRegularExpression::MultilineOption);
    for (const QString &path : resourceFiles(QStringLiteral(":/schema/triggers"), u'*' + suffix)) {
        const QString table = QFileInfo(path).fileName().chopped(int(suffix.size())).toLower();
        if (!conn.tableExists(table))
            continue;
        const QString script = readResource(path);
        const QRegularExpressionMatch fill = fillLine.match(script);
        conn.executeScript(fill.hasMatch() ? script.left(fill.capturedStart()) : script);
        if (fill.hasMatch() && created.contains(table))
            conn.executeScript(script.mid(fill.capturedEnd()));
    }
}

// On the server: one till at a time, and the citext type the text columns
// use, which the installer step made (a till's login need not be able to).
void prepareServer(Connection &conn)
{
    if (conn.engine() != Engine::PostgreSQL)
        return;
    conn.query(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {SchemaLockKey});
    if (conn.query(QStringLiteral("SELECT 1 FROM pg_extension WHERE extname = 'citext'")).isEmpty())
        throw DbError(ErrorKind::Other,
                      QStringLiteral("La base de datos del servidor no tiene la extensión citext: prepárela una vez "
                                     "con tpv --crear-base --servidor"));
}

// Stores the program's schema version, leaving a higher one (written by a
// newer program) as it is.
void storeVersion(Connection &conn)
{
    const QString code = QString::fromLatin1(VersionCode);
    const Recordset rs = conn.query(QStringLiteral("SELECT Valor FROM Parametros WHERE Codigo = ?"), {code});
    const QString current = QString::number(CurrentSchemaVersion);
    if (rs.isEmpty()) {
        conn.execute(QStringLiteral("INSERT INTO Parametros (Codigo, Valor, Descripcion) VALUES (?, ?, ?)"),
                     {code, current, QString::fromLatin1(VersionDescription)});
        return;
    }
    bool ok = false;
    const double stored = rs.text(QStringLiteral("Valor")).trimmed().toDouble(&ok);
    if (!ok || stored < CurrentSchemaVersion)
        conn.execute(QStringLiteral("UPDATE Parametros SET Valor = ? WHERE Codigo = ?"), {current, code});
}

} // namespace

// ---------------------------------------------------------------- public

SchemaError::SchemaError(const QString &file, int line, const QString &message)
    : std::runtime_error(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message).toStdString()),
      m_file(file),
      m_line(line),
      m_message(message)
{
}

const SchemaColumn *SchemaTable::column(const QString &name) const
{
    for (const SchemaColumn &c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

std::vector<SchemaTable> parseSchema(const QString &text, const QString &fileName)
{
    return Parser(fileName).parse(text);
}

namespace {

std::vector<SchemaTable> parseCurrentSchema()
{
    const QStringList files = resourceFiles(QStringLiteral(":/schema"), QStringLiteral("*.tablas"));
    if (files.isEmpty())
        throw SchemaError(QStringLiteral(":/schema"), 0, QStringLiteral("no schema files built in"));
    std::vector<std::pair<QString, QString>> texts;
    for (const QString &path : files)
        texts.emplace_back(QFileInfo(path).fileName(), readResource(path));
    return mergeSchemaFiles(texts);
}

std::vector<SchemaTable> parseLocalSettingsSchema()
{
    std::vector<std::pair<QString, QString>> texts;
    for (const QString &path : resourceFiles(QStringLiteral(":/schema/local"), QStringLiteral("*.tablas")))
        texts.emplace_back(QFileInfo(path).fileName(), readResource(path));
    if (texts.empty())
        throw SchemaError(QStringLiteral(":/schema/local"), 0, QStringLiteral("no schema files built in"));
    return mergeSchemaFiles(texts);
}

} // namespace

// The built-in files never change while the program runs: parsed once,
// each caller handed its own copy (the texts are shared, not copied).
std::vector<SchemaTable> currentSchema()
{
    static const std::vector<SchemaTable> schema = parseCurrentSchema();
    return schema;
}

std::vector<SchemaTable> localSettingsSchema()
{
    static const std::vector<SchemaTable> schema = parseLocalSettingsSchema();
    return schema;
}

std::vector<SchemaTable> mergeSchemaFiles(const std::vector<std::pair<QString, QString>> &files)
{
    std::vector<SchemaTable> all;
    QHash<QString, QString> relations;  // lower-case table or index name -> file
    for (const auto &[name, text] : files) {
        for (SchemaTable &table : parseSchema(text, name)) {
            if (table.extends) {
                auto base = std::find_if(all.begin(), all.end(), [&](const SchemaTable &t) {
                    return t.name.compare(table.name, Qt::CaseInsensitive) == 0;
                });
                if (base == all.end())
                    throw SchemaError(name, table.line,
                                      QStringLiteral("extend table %1: no earlier file declares it").arg(table.name));
                if (!table.primaryKey.isEmpty())
                    throw SchemaError(name, table.line,
                                      QStringLiteral("extend table %1: a key cannot be added later").arg(table.name));
                for (SchemaColumn &column : table.columns) {
                    if (base->column(column.name))
                        throw SchemaError(name, table.line,
                                          QStringLiteral("column %1 of %2 is declared already").arg(column.name, table.name));
                    if (column.type == ColumnType::Identity)
                        throw SchemaError(name, table.line,
                                          QStringLiteral("extend table %1: an identity cannot be added later").arg(table.name));
                    base->columns.push_back(std::move(column));
                }
                for (SchemaIndex &index : table.indexes) {
                    const auto seen = relations.constFind(index.name.toLower());
                    if (seen != relations.constEnd())
                        throw SchemaError(name, table.line,
                                          QStringLiteral("%1 is declared in %2 already").arg(index.name, *seen));
                    relations.insert(index.name.toLower(), name);
                    base->indexes.push_back(std::move(index));
                }
                continue;
            }
            QStringList names{table.name};
            for (const SchemaIndex &index : table.indexes)
                names << index.name;
            for (const QString &relation : names) {
                // Tables and indexes share one namespace on the server.
                const auto seen = relations.constFind(relation.toLower());
                if (seen != relations.constEnd())
                    throw SchemaError(name, table.line,
                                      QStringLiteral("%1 is declared in %2 already").arg(relation, *seen));
                relations.insert(relation.toLower(), name);
            }
            all.push_back(std::move(table));
        }
    }
    return all;
}

QString createTableSql(const SchemaTable &table, Engine engine)
{
    QStringList parts;
    for (const SchemaColumn &column : table.columns) {
        const bool key = table.primaryKey.contains(column.name, Qt::CaseInsensitive);
        // SQLite would accept NULL in a key column; say it on both engines.
        parts << columnSql(column, engine, column.notNull || key);
    }
    if (!table.primaryKey.isEmpty())
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(table.primaryKey.join(QStringLiteral(", ")));
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(table.name, parts.join(QStringLiteral(", ")));
}

QString addColumnSql(const SchemaTable &table, const SchemaColumn &column, Engine engine)
{
    SchemaColumn plain = column;
    if (column.type == ColumnType::Identity) {
        if (engine == Engine::PostgreSQL)
            return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 integer GENERATED BY DEFAULT AS IDENTITY")
                .arg(table.name, column.name);
        plain.type = ColumnType::Int;
    }
    // Existing rows need a value for a NOT NULL column: only with a default.
    const bool notNull = column.notNull && !column.defaultValue.isEmpty();
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table.name, columnSql(plain, engine, notNull));
}

QString createIndexSql(const SchemaTable &table, const SchemaIndex &index)
{
    return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), index.name, table.name,
             (index.terms.isEmpty() ? index.columns : index.terms).join(QStringLiteral(", ")));
}

void addStartingRows(Connection &conn, const QString &table)
{
    const auto script = startingRowScripts().constFind(table.toLower());
    if (script == startingRowScripts().constEnd())
        return;
    // Written in the desktop dialect, as the demo data: yes/no as true/false.
    for (const QString &statement : splitSqlScript(*script))
        conn.execute(desktop::rewriteBooleanWords(statement, conn.yesValue()));
}

void prepareServerDatabase(Connection &conn)
{
    if (conn.engine() == Engine::PostgreSQL)
        conn.executeScript(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
}

void lockSchemaChanges(Connection &conn)
{
    if (conn.engine() == Engine::PostgreSQL)
        conn.query(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {SchemaLockKey});
}

void applySchema(Connection &conn, const std::vector<SchemaTable> &tables)
{
    Transaction tx(conn);
    prepareServer(conn);
    createMissing(conn, tables);
    tx.commit();
}

void applySchema(Connection &conn)
{
    const std::vector<SchemaTable> tables = currentSchema();
    Transaction tx(conn);
    prepareServer(conn);
    applyKeptTables(conn, createMissing(conn, tables));
    storeVersion(conn);
    tx.commit();
}

void widenDeclaredLength(Connection &conn, const QString &table, const QString &column)
{
    for (const SchemaTable &t : currentSchema()) {
        if (t.name.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        const SchemaColumn *c = t.column(column);
        if (!c || c->type != ColumnType::Text || !conn.tableExists(t.name))
            return;
        widenLengthCheck(conn, t, *c, existingChecks(conn).value(t.name.toLower()));
        return;
    }
}

namespace {

// The items of a table's column list, "(a INTEGER, b TEXT CHECK (x))",
// split at the commas outside parentheses and quotes; `tail` takes what
// follows the list.
QStringList columnListItems(const QString &body, QString *tail)
{
    QStringList items;
    QString item;
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar ch = body.at(i);
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == u'\'' || ch == u'"' || ch == u'`') {
            quote = ch;
        } else if (ch == u'[') {
            quote = u']';
        } else if (ch == u'(') {
            if (depth++ == 0)
                continue;
        } else if (ch == u')') {
            if (--depth == 0) {
                *tail = body.mid(i + 1);
                break;
            }
        } else if (ch == u',' && depth == 1) {
            items << item;
            item.clear();
            continue;
        }
        if (depth > 0)
            item += ch;
    }
    items << item;
    return items;
}

// The column an item of a column list defines, unquoted; empty for a
// table constraint.
QString itemColumn(const QString &item)
{
    static const QRegularExpression first(QStringLiteral("^\\s*(?:\"([^\"]+)\"|`([^`]+)`|\\[([^\\]]+)\\]|(\\w+))"));
    const QRegularExpressionMatch m = first.match(item);
    for (int i = 1; i <= 4; ++i)
        if (m.hasCaptured(i) && !m.captured(i).isEmpty())
            return m.captured(i);
    return {};
}

} // namespace

bool convertToDeclaredText(Connection &conn, const SchemaTable &table, const QString &column)
{
    const SchemaTable *t = &table;
    if (!conn.tableExists(t->name))
        return false;
    const SchemaColumn *c = t->column(column);
    if (!c || (c->type != ColumnType::Text && c->type != ColumnType::Memo))
        return false;
    if (conn.engine() == Engine::PostgreSQL) {
        static const QSet<QString> numbers{QStringLiteral("smallint"), QStringLiteral("integer"), QStringLiteral("bigint"),
                                           QStringLiteral("real"), QStringLiteral("double precision"),
                                           QStringLiteral("numeric")};
        const Recordset type = conn.query(
            QStringLiteral("SELECT data_type FROM information_schema.columns WHERE table_schema = current_schema() "
                           "AND lower(table_name) = lower(CAST(? AS text)) AND lower(column_name) = lower(CAST(? AS text))"),
            {t->name, c->name});
        if (type.isEmpty() || !numbers.contains(type.text(QStringLiteral("data_type"))))
            return false;
        conn.execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP DEFAULT, "
                                    "ALTER COLUMN %2 TYPE citext USING CAST(%2 AS text)")
                         .arg(t->name, c->name));
        if (!c->defaultValue.isEmpty())
            conn.execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT %3")
                             .arg(t->name, c->name, defaultSql(*c, Engine::PostgreSQL)));
        if (c->type == ColumnType::Text
            && !existingChecks(conn).value(t->name.toLower()).contains(u'|' + lengthCheckName(*c) + u'|'))
            conn.execute(QStringLiteral("ALTER TABLE %1 ADD %2 NOT VALID").arg(t->name, lengthCheckSql(*c, Engine::PostgreSQL)));
        return true;
    }
    // A column of text affinity keeps what it is given as text already.
    bool found = false;
    for (Recordset rs = conn.query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(t->name)); !rs.eof(); rs.moveNext()) {
        if (rs.text(QStringLiteral("name")).compare(c->name, Qt::CaseInsensitive) != 0)
            continue;
        const QString type = rs.text(QStringLiteral("type")).toUpper();
        if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) || type.contains(QLatin1String("TEXT")))
            return false;
        found = true;
    }
    if (!found)
        return false;
    const std::optional<DesktopTable> stored = desktopTableToRebuild(conn, t->name);
    if (!stored)
        return false;
    QString tail;
    QStringList items = columnListItems(stored->sql.mid(stored->sql.indexOf(u'(')), &tail);
    for (QString &item : items)
        if (itemColumn(item).compare(c->name, Qt::CaseInsensitive) == 0)
            item = columnSql(*c, Engine::SQLite, item.contains(QLatin1String("NOT NULL"), Qt::CaseInsensitive));
    const QString quoted = u'"' + QString(c->name).replace(u'"', QLatin1String("\"\"")) + u'"';
    return rebuildDesktopTable(conn, t->name, *stored, u'(' + items.join(u',') + u')' + tail,
                               {{c->name.toLower(), QStringLiteral("CAST(%1 AS TEXT)").arg(quoted)}});
}

int declaredLength(const QString &table, const QString &column)
{
    return declaredLength(table, QStringList{column});
}

int declaredLength(const QString &table, const QStringList &columns)
{
    // Each column's length is the one of the first table of that name that
    // declares it as text.
    std::vector<int> lengths(size_t(columns.size()), -1);
    try {
        for (const SchemaTable &t : currentSchema()) {
            if (t.name.compare(table, Qt::CaseInsensitive) != 0)
                continue;
            for (qsizetype i = 0; i < columns.size(); ++i)
                if (const SchemaColumn *c = t.column(columns.at(i)); lengths[size_t(i)] < 0 && c && c->type == ColumnType::Text)
                    lengths[size_t(i)] = c->length;
        }
    } catch (const SchemaError &) {
        // a broken built-in schema fails the start-up; no limit here
    }
    int longest = 0;
    for (const int length : lengths)
        longest = std::max(longest, length);
    return longest;
}

QString schemaFingerprint(const std::vector<SchemaTable> &tables,
                          const std::vector<std::pair<QString, QString>> &triggerScripts)
{
    std::vector<const SchemaTable *> ordered;
    for (const SchemaTable &t : tables)
        ordered.push_back(&t);
    std::sort(ordered.begin(), ordered.end(), [](const SchemaTable *a, const SchemaTable *b) {
        return a->name.compare(b->name, Qt::CaseInsensitive) < 0;
    });
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&](const QString &text) {
        hash.addData(text.toUtf8());
        hash.addData(QByteArrayView("\n", 1));
    };
    for (const SchemaTable *t : ordered) {
        for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL})
            add(createTableSql(*t, engine));
        for (const SchemaIndex &i : t->indexes)
            add(createIndexSql(*t, i));
    }
    std::vector<std::pair<QString, QString>> scripts = triggerScripts;
    std::sort(scripts.begin(), scripts.end());
    for (const auto &[name, text] : scripts) {
        add(name);
        add(text);
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

QString currentSchemaFingerprint()
{
    std::vector<std::pair<QString, QString>> triggers;
    for (const QString &path : resourceFiles(QStringLiteral(":/schema/triggers"), QStringLiteral("*.sql")))
        triggers.emplace_back(QFileInfo(path).fileName(), readResource(path));
    // The rows a new table starts with are part of what a schema creates.
    for (const QString &path : resourceFiles(QStringLiteral(":/schema/filas"), QStringLiteral("*.sql")))
        triggers.emplace_back(QStringLiteral("filas/") + QFileInfo(path).fileName(), readResource(path));
    return schemaFingerprint(currentSchema(), triggers);
}

QString schemaVersionProblem(const QString &fingerprint, std::span<const SchemaVersionMark> versions)
{
    if (versions.empty())
        return QStringLiteral("no schema version recorded");
    QSet<QString> seen;
    for (size_t i = 0; i < versions.size(); ++i) {
        const QString mark = QString::fromLatin1(versions[i].fingerprint);
        if (i > 0 && versions[i].version <= versions[i - 1].version)
            return QStringLiteral("schema version %1 does not rise after %2").arg(versions[i].version).arg(versions[i - 1].version);
        if (seen.contains(mark))
            return QStringLiteral("schema version %1 repeats fingerprint %2").arg(versions[i].version).arg(mark);
        seen.insert(mark);
    }
    const SchemaVersionMark &last = versions.back();
    if (QString::fromLatin1(last.fingerprint) != fingerprint)
        return QStringLiteral("the declared schema (fingerprint %1) is not the one of schema version %2 (%3): "
                              "add a row {%4, \"%1\"} to SchemaVersions and a conversion of the rows already stored")
            .arg(fingerprint)
            .arg(last.version)
            .arg(QString::fromLatin1(last.fingerprint))
            .arg(last.version + 1);
    return {};
}

QStringList schemaTables()
{
    QStringList names;
    for (const SchemaTable &table : currentSchema())
        names << table.name;
    return names;
}

void loadDemoData(Connection &conn)
{
    const QStringList files = resourceFiles(QStringLiteral(":/schema/demo"), QStringLiteral("*.sql"));
    if (files.isEmpty())
        throw SchemaError(QStringLiteral(":/schema/demo"), 0, QStringLiteral("no demo data built in"));
    // The files are written in the desktop dialect: yes/no as true/false.
    Transaction tx(conn);
    for (const QString &path : files)
        for (const QString &statement : splitSqlScript(readResource(path)))
            conn.execute(desktop::rewriteBooleanWords(statement, conn.yesValue()));
    tx.commit();
}

QStringList splitSqlScript(const QString &script)
{
    QStringList statements;
    QString current;
    const int n = int(script.size());
    auto flush = [&] {
        const QString statement = current.trimmed();
        if (!statement.isEmpty())
            statements << statement;
        current.clear();
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        if (c == u'\'' || c == u'"') {
            // a quoted literal or identifier; a doubled quote stays inside
            const int start = i++;
            while (i < n) {
                if (script.at(i) == c) {
                    if (i + 1 < n && script.at(i + 1) == c) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            current += script.mid(start, i - start + 1);
        } else if (c == u'-' && i + 1 < n && script.at(i + 1) == u'-') {
            while (i < n && script.at(i) != u'\n')
                ++i;
            current += u'\n';
        } else if (c == u'/' && i + 1 < n && script.at(i + 1) == u'*') {
            const int end = script.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 1;
            current += u' ';
        } else if (c == u';') {
            flush();
        } else {
            current += c;
        }
    }
    flush();
    return statements;
}

} // namespace tpv::db
