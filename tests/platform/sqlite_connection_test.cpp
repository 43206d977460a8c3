/*
 * Exercises a Connection on real SQLite files: opening and encryption, value types, errors,
 * transactions, locking and schema changes. Each test has its own temporary folder and reaches its
 * files through a connection string assembled by the fixture. Two connections on the same path
 * play two tills. Where a wait must succeed, a thread releases the lock meanwhile; where it must
 * fail, a short Busy Timeout keeps the test quick. Expected failures are caught and returned as
 * DbError values, so their kind, message and SQL can be inspected.
 */
#include "platform/sqlite_connection.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace tpv::db;

namespace {

std::string strSqliteConnection(const QString &s) { return s.toStdString(); }

// Puts the type in front of the value, so a comparison also catches a wrong type: int 12 and
// qlonglong 12 are equal as QVariants but give "int:12" and "qlonglong:12" here.
std::string describeSqliteConnection(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return "null";
    // Bytes go through hex because they need not be valid text: 00 01 ff gives
    // "QByteArray:0001ff".
    if (v.typeId() == QMetaType::QByteArray)
        return "QByteArray:" + v.toByteArray().toHex().toStdString();
    return std::string(v.typeName()) + ":" + strSqliteConnection(v.toString());
}

// Runs f and returns a copy of the DbError it throws. Exceptions of another type pass through and
// fail the test in GoogleTest itself.
template<typename F>
DbError expectDbError(F &&f)
{
    try {
        f();
    } catch (const DbError &e) {
        return e;
    }
    // ADD_FAILURE is used because the fatal macros return without a value, which does not compile
    // in a function returning DbError. The test is already marked as failed, so the placeholder
    // below cannot make it pass even where Other is the expected kind.
    ADD_FAILURE() << "expected a DbError";
    return DbError(ErrorKind::Other, {});
}

class SqliteConnectionTest : public ::testing::Test
{
protected:
    // Only builds the name and creates nothing. Calls without an argument give the same file,
    // which is how two connections in a test meet.
    QString path(const char *name = "datos.mdb") const { return dir.filePath(QString::fromUtf8(name)); }

    // Clauses are added only when asked for, so an empty password leaves the password clause out
    // altogether. The text in extra is appended as it stands and must already be a valid
    // "Name=value" clause.
    static std::unique_ptr<Connection> open(const QString &file, const QString &password = {}, bool create = false,
                                            const QString &extra = {})
    {
        // The quotes keep a semicolon inside a value from ending it; the password clause needs
        // them for "Cl4ve;Secreta".
        QString cs = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"%1\"").arg(file);
        if (!password.isEmpty())
            cs += QStringLiteral(";Jet OLEDB:Database Password=\"%1\"").arg(password);
        if (create)
            cs += QStringLiteral(";Create=True");
        if (!extra.isEmpty())
            cs += u';' + extra;
        return openConnection(cs);
    }

    // A new file with a table t (id unique, nombre not null).
    std::unique_ptr<Connection> create(const QString &file, const QString &password = {})
    {
        auto conn = open(file, password, true);
        // NOCASE applies to comparisons on the column, so a search for 'ANA' finds 'Ana'. SQLite
        // folds only ASCII letters this way.
        conn->execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, nombre TEXT NOT NULL COLLATE NOCASE)"));
        return conn;
    }

    // Counts as the given connection sees the table, including its own uncommitted rows. Tests
    // that must prove a commit reached the file pass a freshly opened connection instead.
    static qlonglong count(Connection &conn)
    {
        return conn.query(QStringLiteral("SELECT count(*) AS n FROM t")).integer(QStringLiteral("n"));
    }

    // A plain SQLite file starts with the 16 bytes "SQLite format 3" plus a NUL, so these bytes
    // tell it from an encrypted one.
    static QByteArray header(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.read(16) : QByteArray();
    }

    // Outlives the connections, which are locals of the test bodies, so the files are closed
    // before the folder is deleted.
    QTemporaryDir dir;
};

TEST_F(SqliteConnectionTest, MissingFileIsAnErrorUnlessCreateIsAsked)
{
    const DbError e = expectDbError([&] { open(path("falta.mdb")); });
    EXPECT_EQ(e.kind(), ErrorKind::ConnectionLost);
    EXPECT_TRUE(e.message().contains(QStringLiteral("falta.mdb"))) << strSqliteConnection(e.message());
    // SQLite can create a missing file on opening, so the refused attempt must also be shown to
    // have left nothing behind.
    EXPECT_FALSE(QFile::exists(path("falta.mdb")));

    auto conn = create(path("nueva.mdb"));
    EXPECT_TRUE(conn->isOpen());
    EXPECT_EQ(conn->engine(), Engine::SQLite);
    EXPECT_TRUE(QFile::exists(path("nueva.mdb")));

    // Create=True covers the file only; a missing folder above it is still an error.
    const DbError noFolder = expectDbError([&] { open(path("no/existe.mdb"), {}, true); });
    EXPECT_EQ(noFolder.kind(), ErrorKind::ConnectionLost);
}

TEST_F(SqliteConnectionTest, PasswordEncryptsTheFileAndIsChecked)
{
    const QString secret = QStringLiteral("Cl4ve;Secreta");
    {
        // The inner block destroys the connection, so the file is closed before its first bytes
        // are read.
        auto conn = create(path("cifrada.mdb"), secret);
        conn->execute(QStringLiteral("INSERT INTO t VALUES (1, 'uno')"));
    }
    EXPECT_NE(header(path("cifrada.mdb")), QByteArray("SQLite format 3\0", 16));

    auto reopened = open(path("cifrada.mdb"), secret);
    EXPECT_EQ(count(*reopened), 1);

    // The empty QString opens the file with no password clause at all, and that too must be
    // reported as a wrong password rather than as a damaged file.
    for (const QString &wrong : {QStringLiteral("otra"), QString()}) {
        SCOPED_TRACE(strSqliteConnection(wrong));
        const DbError e = expectDbError([&] { open(path("cifrada.mdb"), wrong); });
        EXPECT_EQ(e.kind(), ErrorKind::WrongPassword);
        // Error texts can end up on screen or in a log, so the right password must appear in
        // neither form of the message.
        EXPECT_FALSE(e.message().contains(secret));
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(secret));
    }
}

TEST_F(SqliteConnectionTest, EmptyPasswordGivesAPlainFile)
{
    {
        auto conn = create(path("plana.mdb"));
        conn->execute(QStringLiteral("INSERT INTO t VALUES (1, 'uno')"));
    }
    // The explicit length 16 counts the closing NUL, which belongs to the signature.
    EXPECT_EQ(header(path("plana.mdb")), QByteArray("SQLite format 3\0", 16));
    EXPECT_EQ(count(*open(path("plana.mdb"))), 1);
    // The mismatch is reported in the other direction as well: a password given for a plain file
    // is refused.
    EXPECT_EQ(expectDbError([&] { open(path("plana.mdb"), QStringLiteral("clave")); }).kind(),
              ErrorKind::WrongPassword);
}

// param is what gets bound and expected is what must be read back, type included; the two differ
// where the column or the engine changes the value.
struct RoundTripCase {
    const char *name;
    const char *column;  // column of the table below
    QVariant param;
    QVariant expected;
};

TEST_F(SqliteConnectionTest, ValuesRoundTripWithTheirTypes)
{
    auto conn = open(path(), {}, true);
    // The declared type steers the reading: the same day comes back as a QDate from d but as the
    // text "2024-03-05" from s.
    conn->execute(QStringLiteral("CREATE TABLE v (i INTEGER, r REAL, s TEXT, d DATE, tm Time, dt datetime, ts TIMESTAMP,"
                                 " b BLOB, n NUMERIC)"));
    const QDate day(2024, 3, 5);
    const QDateTime moment(day, QTime(14, 30, 15));
    // Yes is stored as -1, not 1. The int64 value is 2^53 + 1, which a double cannot hold, so a
    // detour through double would return ...992. A null QString must come back as empty text and
    // not as null. Text that is no date survives in a date column unchanged, and "12" becomes an
    // integer through the NUMERIC affinity.
    const std::vector<RoundTripCase> cases = {
        {"yes", "i", true, qlonglong(-1)},
        {"no", "i", false, qlonglong(0)},
        {"int", "i", 42, qlonglong(42)},
        {"unsigned", "i", 7u, qlonglong(7)},
        {"int64", "i", qlonglong(9007199254740993LL), qlonglong(9007199254740993LL)},
        {"double", "r", 2.675, 2.675},
        {"text", "s", QStringLiteral("Ñandú «1»"), QStringLiteral("Ñandú «1»")},
        {"empty text", "s", QString(), QStringLiteral("")},
        {"null", "s", QVariant(), QVariant()},
        {"date", "d", day, day},
        {"time", "tm", QTime(14, 30, 15), QTime(14, 30, 15)},
        {"date-time", "dt", moment, moment},
        {"date-time in a timestamp column", "ts", moment, moment},
        {"date-time in a date column", "d", moment, moment},
        {"date in a text column stays text", "s", day, QStringLiteral("2024-03-05")},
        {"other text in a date column", "d", QStringLiteral("pendiente"), QStringLiteral("pendiente")},
        {"blob", "b", QByteArray("\x00\x01\xff", 3), QByteArray("\x00\x01\xff", 3)},
        {"number in a numeric column", "n", QStringLiteral("12"), qlonglong(12)},
    };
    for (const RoundTripCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString col = QString::fromLatin1(c.column);
        // The table is emptied so that the single row read below is the one this case inserted.
        conn->execute(QStringLiteral("DELETE FROM v"));
        // The column name is pasted into the SQL because a placeholder can stand only for a value.
        EXPECT_EQ(conn->execute(QStringLiteral("INSERT INTO v (%1) VALUES (?)").arg(col), {c.param}), 1);
        Recordset rs = conn->query(QStringLiteral("SELECT %1 FROM v").arg(col));
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(describeSqliteConnection(rs.value(0)), describeSqliteConnection(c.expected));
    }
    // An expression over a date column has no declared type: plain text.
    conn->execute(QStringLiteral("UPDATE v SET d = ?"), {day});
    EXPECT_EQ(describeSqliteConnection(conn->query(QStringLiteral("SELECT d || '' FROM v")).value(0)), "QString:2024-03-05");
}

TEST_F(SqliteConnectionTest, FieldsAreFoundWithoutRegardToCase)
{
    auto conn = create(path());
    conn->execute(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {1, QStringLiteral("Ana")});
    Recordset rs = conn->query(QStringLiteral("SELECT id AS IdCliente, nombre FROM t WHERE nombre = ?"),
                               {QStringLiteral("ANA")});
    ASSERT_EQ(rs.recordCount(), 1);
    // Lookups ignore case, but the column list keeps the spelling of the query.
    EXPECT_EQ(rs.columns(), (QStringList{QStringLiteral("IdCliente"), QStringLiteral("nombre")}));
    EXPECT_EQ(rs.integer(QStringLiteral("IDCLIENTE")), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Nombre")), QStringLiteral("Ana"));

    Recordset empty = conn->query(QStringLiteral("SELECT id, nombre FROM t WHERE id = 99"));
    EXPECT_TRUE(empty.isEmpty());
    // A result without rows still knows its columns.
    EXPECT_EQ(empty.fieldCount(), 2);
}

struct ErrorCaseSqliteConnection {
    const char *name;
    const char *sql;
    QVariantList params;
    ErrorKind kind;
};

TEST_F(SqliteConnectionTest, ErrorsCarryKindMessageAndSql)
{
    auto conn = create(path());
    conn->executeScript(QStringLiteral("INSERT INTO t VALUES (1, 'uno');"
                                       "CREATE TABLE hijo (id INTEGER, padre INTEGER REFERENCES t(id));"));
    // The foreign key row names parent 99, which does not exist; SQLite reports that only where
    // foreign key enforcement is on. The row with two statements must be refused whole, and a text
    // holding just a comment counts as an error rather than as nothing to do.
    const std::vector<ErrorCaseSqliteConnection> cases = {
        {"unique", "INSERT INTO t VALUES (?, ?)", {1, QStringLiteral("otro")}, ErrorKind::Constraint},
        {"not null", "INSERT INTO t VALUES (?, ?)", {2, QVariant()}, ErrorKind::Constraint},
        {"foreign key", "INSERT INTO hijo VALUES (?, ?)", {1, 99}, ErrorKind::Constraint},
        {"syntax", "SELEC 1", {}, ErrorKind::Other},
        {"unknown column", "SELECT nada FROM t", {}, ErrorKind::Other},
        {"too few parameters", "SELECT * FROM t WHERE id = ? AND nombre = ?", {1}, ErrorKind::Other},
        {"too many parameters", "SELECT * FROM t WHERE id = ?", {1, 2}, ErrorKind::Other},
        {"two statements", "DELETE FROM t; DELETE FROM hijo", {}, ErrorKind::Other},
        {"empty", " -- nada", {}, ErrorKind::Other},
    };
    for (const ErrorCaseSqliteConnection &c : cases) {
        SCOPED_TRACE(c.name);
        const QString sql = QString::fromUtf8(c.sql);
        const DbError e = expectDbError([&] { conn->execute(sql, c.params); });
        EXPECT_EQ(e.kind(), c.kind) << strSqliteConnection(e.message());
        // The error carries the SQL exactly as the caller passed it.
        EXPECT_EQ(e.sql(), sql);
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_EQ(count(*conn), 1);  // nothing ran, not even the first of two statements
    const DbError unique = expectDbError([&] { conn->execute(QStringLiteral("INSERT INTO t VALUES (1, 'x')")); });
    // SQLite's own wording, such as "UNIQUE constraint failed: t.id", must survive in the message.
    EXPECT_TRUE(unique.message().contains(QStringLiteral("UNIQUE"))) << strSqliteConnection(unique.message());
    EXPECT_FALSE(unique.code().isEmpty());
}

TEST_F(SqliteConnectionTest, ExecuteCountsChangedRows)
{
    auto conn = create(path());
    EXPECT_EQ(conn->execute(QStringLiteral("INSERT INTO t VALUES (1, 'a'), (2, 'b'), (3, 'c')")), 3);
    EXPECT_EQ(conn->execute(QStringLiteral("UPDATE t SET nombre = 'x' WHERE id > ?"), {1}), 2);
    // SQLite's change counter keeps the figure of the last INSERT, UPDATE or DELETE. Returned
    // unfiltered after CREATE INDEX, it would give the 2 of the UPDATE above.
    EXPECT_EQ(conn->execute(QStringLiteral("CREATE INDEX ix_t ON t (nombre)")), 0);
    EXPECT_EQ(conn->execute(QStringLiteral("DELETE FROM t WHERE id = 99")), 0);
}

TEST_F(SqliteConnectionTest, ScriptRunsEveryStatementThroughTheDialect)
{
    auto conn = open(path(), {}, true);
    // Outside quotes, true becomes -1 and #05/03/2024# is read day first, as 5 March. Inside
    // quotes nothing is translated, and a semicolon there does not end the statement.
    conn->executeScript(QStringLiteral("-- tablas\n"
                                       "CREATE TABLE a (x INTEGER, f DATE, s TEXT);\n"
                                       "/* datos */ INSERT INTO a VALUES (true, #05/03/2024#, 'true;#1/1/2024#');\n"
                                       "INSERT INTO a VALUES (false, NULL, ';');\n"));
    Recordset rs = conn->query(QStringLiteral("SELECT x, f, s FROM a ORDER BY x"));
    ASSERT_EQ(rs.recordCount(), 2);
    // The row with true comes first because -1 sorts before the 0 of false.
    EXPECT_EQ(rs.integer(QStringLiteral("x")), -1);
    EXPECT_EQ(rs.value(QStringLiteral("f")), QVariant(QDate(2024, 3, 5)));
    EXPECT_EQ(rs.text(QStringLiteral("s")), QStringLiteral("true;#1/1/2024#"));

    const DbError e = expectDbError([&] { conn->executeScript(QStringLiteral("DELETE FROM a; DELET FROM a;")); });
    EXPECT_EQ(e.kind(), ErrorKind::Other);
    // The error names only the statement that failed, not the whole script.
    EXPECT_TRUE(e.sql().startsWith(QStringLiteral("DELET FROM"))) << strSqliteConnection(e.sql());
}

TEST_F(SqliteConnectionTest, PrepareChecksWithoutRunning)
{
    auto conn = create(path());
    // SQLite has no built-in left() function, so prepare has to accept the same dialect as
    // execute.
    conn->prepare(QStringLiteral("DELETE FROM t WHERE id = ? AND nombre = left(?, 2)"));
    conn->execute(QStringLiteral("INSERT INTO t VALUES (1, 'a')"));
    conn->prepare(QStringLiteral("DELETE FROM t"));
    // The row is still there, so the DELETE above was checked but not run.
    EXPECT_EQ(count(*conn), 1);
    // Unknown tables and columns must surface at prepare time, before any row is touched.
    EXPECT_EQ(expectDbError([&] { conn->prepare(QStringLiteral("SELECT * FROM nada")); }).kind(), ErrorKind::Other);
    EXPECT_EQ(expectDbError([&] { conn->prepare(QStringLiteral("SELECT nada FROM t")); }).kind(), ErrorKind::Other);
}

TEST_F(SqliteConnectionTest, TransactionsCommitRollBackAndNest)
{
    auto conn = create(path());
    auto insert = [&](int id) { conn->execute(QStringLiteral("INSERT INTO t VALUES (?, 'x')"), {id}); };

    conn->begin();
    insert(1);
    conn->commit();
    conn->begin();
    insert(2);
    conn->rollback();
    EXPECT_EQ(count(*conn), 1);

    // A nested begin joins; only the outer commit writes.
    conn->begin();
    conn->begin();
    insert(3);
    conn->commit();
    // The inner commit closes just its own level, so the transaction is still open.
    EXPECT_TRUE(conn->inTransaction());
    conn->commit();
    EXPECT_FALSE(conn->inTransaction());
    // A new connection sees only what reached the file: rows 1 and 3, since row 2 was rolled back.
    EXPECT_EQ(count(*open(path())), 2);

    // An inner rollback makes the outer commit fail and undo everything.
    conn->begin();
    insert(4);
    conn->begin();
    insert(5);
    conn->rollback();
    // Half of the work is already condemned by the inner rollback, so the outer commit must not
    // report success. Row 4, inserted at the outer level, goes with row 5 and the count stays at
    // 2.
    EXPECT_THROW(conn->commit(), DbError);
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(count(*conn), 2);

    // The connection is usable again, and the guard rolls back when not committed.
    {
        // Leaving the block without commit() rolls back, which is why id 6 can be inserted again
        // below without a key clash.
        Transaction tx(*conn);
        insert(6);
    }
    EXPECT_EQ(count(*conn), 2);
    {
        Transaction tx(*conn);
        insert(6);
        tx.commit();
    }
    // Rows 1, 3 and 6.
    EXPECT_EQ(count(*open(path())), 3);

    // What waits for the commit runs after the outermost one, and never
    // after a rollback at any depth.
    QStringList hechos;
    // Each action adds its label when it runs, so the list shows both whether it ran and in which
    // order.
    const auto anota = [&](const char *que) { return [&hechos, que] { hechos << QString::fromLatin1(que); }; };
    // No transaction is open, so there is nothing to wait for and the action runs without a
    // commit.
    conn->afterCommit(anota("fuera"));
    conn->begin();
    conn->begin();
    conn->afterCommit(anota("dentro"));
    conn->commit();
    // "dentro" was registered at depth two and is still waiting after the inner commit.
    EXPECT_EQ(hechos, QStringList{QStringLiteral("fuera")});
    conn->commit();
    EXPECT_EQ(hechos, (QStringList{QStringLiteral("fuera"), QStringLiteral("dentro")}));
    // Three ways to lose a transaction follow: a plain rollback, an inner rollback that dooms the
    // outer commit, and a guard that goes out of scope.
    conn->begin();
    conn->afterCommit(anota("deshecho"));
    conn->rollback();
    conn->begin();
    conn->begin();
    conn->afterCommit(anota("deshecho"));
    conn->rollback();
    EXPECT_THROW(conn->commit(), DbError);
    {
        Transaction tx(*conn);
        conn->afterCommit(anota("deshecho"));
    }
    // An empty transaction is committed last to show that the discarded actions were dropped, not
    // left queued for the next commit.
    conn->begin();
    conn->commit();
    EXPECT_EQ(hechos, (QStringList{QStringLiteral("fuera"), QStringLiteral("dentro")}));
}

TEST_F(SqliteConnectionTest, ASecondWriterWaitsForTheFirst)
{
    auto first = create(path());
    auto second = open(path());
    first->begin();
    first->execute(QStringLiteral("INSERT INTO t VALUES (1, 'primero')"));

    // The first commits while the second waits inside its busy timeout.
    std::thread committer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        first->commit();
    });
    // This connection was opened without a Busy Timeout clause, so the default wait has to cover
    // the 100 ms the lock is held.
    EXPECT_NO_THROW(second->execute(QStringLiteral("INSERT INTO t VALUES (2, 'segundo')")));
    // Joined before the connections are used again, so the commit is known to be finished.
    committer.join();
    EXPECT_EQ(count(*second), 2);
}

// Another till writing to the file holds it locked: opening it (the key is
// checked by a first read) waits with the busy pointer up, then goes on.
TEST_F(SqliteConnectionTest, OpeningAFileAnotherTillIsWritingWaitsForIt)
{
    auto first = create(path(), QStringLiteral("clave"));
    // Sent as a script because an exclusive lock is wanted, which shuts out readers too; begin()
    // would still let the first read of an opening connection through.
    first->executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
    first->execute(QStringLiteral("INSERT INTO t VALUES (1, 'primero')"));

    // Atomic because the other thread writes it. It stays at -1 if no pointer was set during the
    // wait.
    std::atomic<int> pointerDuringWait{-1};
    std::thread committer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        // The main thread is blocked inside open() at this moment, so the pointer has to be
        // sampled from here.
        const QCursor *cursor = QGuiApplication::overrideCursor();
        pointerDuringWait = cursor ? int(cursor->shape()) : -1;
        first->executeScript(QStringLiteral("COMMIT"));
    });
    QElapsedTimer waited;
    waited.start();
    std::unique_ptr<Connection> second;
    EXPECT_NO_THROW(second = open(path(), QStringLiteral("clave")));
    const qint64 ms = waited.elapsed();
    committer.join();
    ASSERT_TRUE(second);
    // The limit is below the 400 ms sleep because the thread may start sleeping before the timer
    // does.
    EXPECT_GE(ms, 300);
    EXPECT_EQ(count(*second), 1);
    EXPECT_EQ(pointerDuringWait.load(), int(Qt::WaitCursor));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // the pointer is back

    // Locked for longer than the wait allows: a conflict, not a wrong key.
    first->executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
    EXPECT_EQ(expectDbError([&] { open(path(), QStringLiteral("clave"), false, QStringLiteral("Busy Timeout=50")); })
                  .kind(),
              ErrorKind::Conflict);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    first->executeScript(QStringLiteral("ROLLBACK"));
}

// Statements are kept compiled between calls; none may keep the file open
// for reading afterwards, or another till could never write.
TEST_F(SqliteConnectionTest, KeptStatementsLeaveNoReadOpen)
{
    auto conn = create(path());
    // The SQL text is the same each time and only the parameter changes, so a kept statement must
    // take new values on reuse.
    for (int id = 1; id <= 3; ++id)
        conn->execute(QStringLiteral("INSERT INTO t VALUES (?, 'x')"), {id});
    EXPECT_TRUE(conn->tableExists(QStringLiteral("t")));  // stops after its first row
    EXPECT_EQ(conn->query(QStringLiteral("SELECT id FROM t ORDER BY id")).recordCount(), 3);
    EXPECT_EQ(conn->query(QStringLiteral("SELECT id FROM t WHERE id > ?"), {1}).recordCount(), 2);

    // With just 50 ms of patience, a read left open by the first connection would show up as a
    // failed exclusive lock.
    auto other = open(path(), {}, false, QStringLiteral("Busy Timeout=50"));
    EXPECT_NO_THROW(other->executeScript(QStringLiteral("BEGIN EXCLUSIVE; DELETE FROM t WHERE id = 3; COMMIT")));
    // Rows 1 and 2 remain, so one id is above 1; the repeated query must see the other
    // connection's delete.
    EXPECT_EQ(conn->query(QStringLiteral("SELECT id FROM t WHERE id > ?"), {1}).recordCount(), 1);
}

TEST_F(SqliteConnectionTest, AWriterThatWaitsTooLongGetsAConflict)
{
    auto first = create(path());
    auto second = open(path(), {}, false, QStringLiteral("Busy Timeout=20"));
    first->begin();
    first->execute(QStringLiteral("INSERT INTO t VALUES (1, 'primero')"));

    EXPECT_EQ(expectDbError([&] { second->execute(QStringLiteral("INSERT INTO t VALUES (2, 'x')")); }).kind(),
              ErrorKind::Conflict);
    // BEGIN IMMEDIATE takes the write lock at once, so two writers never deadlock mid-transaction.
    EXPECT_EQ(expectDbError([&] { second->begin(); }).kind(), ErrorKind::Conflict);
    // A begin that failed must not count as a level. Otherwise the next begin would merely join a
    // transaction that does not exist and take no lock.
    EXPECT_FALSE(second->inTransaction());
    first->rollback();
    second->begin();
    second->execute(QStringLiteral("INSERT INTO t VALUES (2, 'x')"));
    second->commit();
    // Row 1 was rolled back, so only row 2 is counted.
    EXPECT_EQ(count(*first), 1);
}

TEST_F(SqliteConnectionTest, TableAndColumnProbes)
{
    auto conn = open(path(), {}, true);
    // After the C++ and SQL escapes the third column is called Precio "1": a quote inside a quoted
    // SQL name is written twice.
    conn->execute(QStringLiteral("CREATE TABLE Articulos (Codigo TEXT, Descripcion TEXT, \"Precio \"\"1\"\"\" REAL)"));
    EXPECT_TRUE(conn->tableExists(QStringLiteral("articulos")));
    EXPECT_TRUE(conn->tableExists(QStringLiteral("ARTICULOS")));
    EXPECT_FALSE(conn->tableExists(QStringLiteral("Familias")));
    // The name must be compared as a value; pasted into the SQL, its quotes would make the
    // condition true.
    EXPECT_FALSE(conn->tableExists(QStringLiteral("Articulos' OR '1'='1")));
    EXPECT_EQ(conn->columnNames(QStringLiteral("articulos")),
              (QStringList{QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("Precio \"1\"")}));
    EXPECT_TRUE(conn->columnNames(QStringLiteral("Familias")).isEmpty());
    // Pasted between quotes unescaped, this name would close the identifier and go on to drop the
    // table; the check below shows that it is still there.
    EXPECT_TRUE(conn->columnNames(QStringLiteral("x\") ; DROP TABLE Articulos; --")).isEmpty());
    EXPECT_TRUE(conn->tableExists(QStringLiteral("Articulos")));
}

TEST_F(SqliteConnectionTest, ClosedConnectionRefusesWork)
{
    auto conn = create(path());
    conn->close();
    EXPECT_FALSE(conn->isOpen());
    // Work on a closed connection has the same kind of error as a lost one, so callers can handle
    // both alike.
    EXPECT_EQ(expectDbError([&] { conn->query(QStringLiteral("SELECT 1")); }).kind(), ErrorKind::ConnectionLost);
    conn->close();  // twice is harmless
}

} // namespace

namespace {

TEST_F(SqliteConnectionTest, SelectStarSeesAColumnAnotherConnectionAdded)
{
    auto first = create(path());
    first->execute(QStringLiteral("INSERT INTO t (id, nombre) VALUES (1, 'a')"));
    auto second = open(path());
    EXPECT_EQ(second->query(QStringLiteral("SELECT * FROM t")).fieldCount(), 2);  // caches the schema
    first->execute(QStringLiteral("ALTER TABLE t ADD COLUMN email TEXT"));
    first->execute(QStringLiteral("UPDATE t SET email = 'x@y'"));
    // The text is the same as in the first query, so a kept statement may still describe two
    // columns. SQLite recompiles it for the new schema when it is stepped, and a column count
    // taken before that would be out of date.
    const Recordset rs = second->query(QStringLiteral("SELECT * FROM t"));
    ASSERT_EQ(rs.fieldCount(), 3);
    EXPECT_EQ(rs.text(QStringLiteral("email")), QStringLiteral("x@y"));
}

} // namespace
