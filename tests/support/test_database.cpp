#include "test_database.h"

#include "platform/schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>


namespace tpv::test {

using db::Connection;
using db::Engine;

namespace {

// Per-program state of the test databases. Tests run on one thread.
struct ProgramDatabases {
    std::unique_ptr<QTemporaryDir> sqliteDir;
    QString sqliteTemplate;          // file with the full schema
    QString pgDatabase;              // database with the full schema
    struct Seed {
        QString table;
        db::Recordset rows;
    };
    std::vector<Seed> pgSeed;        // rows applySchema put there, restored per test
    QStringList pgTables;
    // One query naming the tables a test left different from a fresh
    // database: those holding rows, and the seeded ones whose rows changed.
    QString pgChangedQuery;
    // One statement that puts every sequence a table owns back at its start.
    QString pgRestartSequences;
    QStringList ownDatabases;        // Schema::Empty databases still to drop
    int counter = 0;
};

ProgramDatabases &state()
{
    static ProgramDatabases s;
    return s;
}

QString programTag()
{
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).baseName().toLower();
    name.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    return QStringLiteral("tpv_%1_%2").arg(name).arg(QCoreApplication::applicationPid());
}

QString pgConnectionString(const QString &database)
{
    // Database names here are made by programTag() from [a-z0-9_] only.
    return QStringLiteral("Provider=PostgreSQL;Database=%1").arg(database);
}

} // namespace

void lightCommits(Connection &admin, const QString &database)
{
    admin.executeScript(QStringLiteral("ALTER DATABASE \"%1\" SET synchronous_commit = off").arg(database));
}

namespace {

bool &commitsAsProduction()
{
    static bool on = false;
    return on;
}

void createPgDatabase(const QString &name)
{
    auto admin = db::openConnection(adminConnectionString());
    admin->executeScript(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(name));
    admin->executeScript(QStringLiteral("CREATE DATABASE \"%1\"").arg(name));
    if (!commitsAsProduction())
        lightCommits(*admin, name);
    // The installer's step, as `tpv --crear-base --servidor` runs it.
    db::prepareServerDatabase(*db::openConnection(pgConnectionString(name)));
}

} // namespace

void productionCommits(bool on)
{
    commitsAsProduction() = on;
}

namespace {

void dropPgDatabase(const QString &name)
{
    try {
        auto admin = db::openConnection(adminConnectionString());
        admin->executeScript(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
    } catch (const db::DbError &) {
        // the cluster may already be gone at the end of the run
    }
}

const QString &sqliteTemplate()
{
    ProgramDatabases &s = state();
    if (s.sqliteTemplate.isEmpty()) {
        s.sqliteDir = std::make_unique<QTemporaryDir>();
        const QString path = s.sqliteDir->filePath(QStringLiteral("plantilla.db"));
        auto conn = db::openConnection(QStringLiteral("Provider=SQLite;Data Source=%1;Create=True").arg(path));
        db::applySchema(*conn);
        conn->close();
        s.sqliteTemplate = path;
    }
    return s.sqliteTemplate;
}

// The rows of a table as one text, to tell whether a test changed them.
QString rowsDigest(const QString &table)
{
    return QStringLiteral("SELECT md5(string_agg(t::text, '|' ORDER BY t::text)) FROM %1 t").arg(table);
}

const QString &pgProgramDatabase()
{
    ProgramDatabases &s = state();
    if (s.pgDatabase.isEmpty()) {
        const QString name = programTag();
        createPgDatabase(name);
        auto conn = db::openConnection(pgConnectionString(name));
        db::applySchema(*conn);
        const db::Recordset tables = conn->query(QStringLiteral(
            "SELECT tablename FROM pg_tables WHERE schemaname = current_schema() ORDER BY tablename"));
        QStringList changed;
        for (int i = 0; i < tables.recordCount(); ++i) {
            const QString table = tables.row(i).at(0).toString();
            s.pgTables << table;
            db::Recordset rows = conn->query(QStringLiteral("SELECT * FROM %1").arg(table));
            if (rows.recordCount() > 0) {
                s.pgSeed.push_back({table, rows});
                const QString digest = conn->query(rowsDigest(table)).value(0).toString();
                changed << QStringLiteral("SELECT '%1' WHERE (%2) IS DISTINCT FROM '%3'").arg(table, rowsDigest(table), digest);
            } else {
                changed << QStringLiteral("SELECT '%1' WHERE EXISTS (SELECT 1 FROM %1)").arg(table);
            }
        }
        // A table a test made is emptied too, as every table was before.
        QStringList known;
        for (const QString &table : std::as_const(s.pgTables))
            known << u'\'' + table + u'\'';
        changed << QStringLiteral("SELECT tablename::text FROM pg_tables WHERE schemaname = current_schema() "
                                  "AND tablename NOT IN (%1)").arg(known.join(u','));
        s.pgChangedQuery = changed.join(QStringLiteral(" UNION ALL "));
        // The sequences of serial and identity columns, put back where a
        // fresh schema leaves them (at their start, or past the rows a new
        // table starts with); setval does it without the new files a
        // restart makes.
        const db::Recordset sequences = conn->query(QStringLiteral(
            "SELECT c.relname, COALESCE(pg_sequence_last_value(c.oid), q.seqstart), "
            "CASE WHEN pg_sequence_last_value(c.oid) IS NULL THEN 'false' ELSE 'true' END "
            "FROM pg_class c JOIN pg_sequence q ON q.seqrelid = c.oid "
            "JOIN pg_depend d ON d.classid = 'pg_class'::regclass AND d.objid = c.oid "
            "AND d.refclassid = 'pg_class'::regclass AND d.deptype IN ('a', 'i') "
            "WHERE c.relnamespace = current_schema()::regnamespace ORDER BY c.relname"));
        QStringList restarts;
        for (int i = 0; i < sequences.recordCount(); ++i)
            restarts << QStringLiteral("setval('%1', %2, %3)")
                            .arg(sequences.row(i).at(0).toString())
                            .arg(sequences.row(i).at(1).toLongLong())
                            .arg(sequences.row(i).at(2).toString());
        if (!restarts.isEmpty())
            s.pgRestartSequences = QStringLiteral("SELECT ") + restarts.join(u',');
        s.pgDatabase = name;
    }
    return s.pgDatabase;
}

void seedPgTable(Connection &conn, const ProgramDatabases::Seed &seed)
{
    const QStringList cols = seed.rows.columns();
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(seed.table, cols.join(u','), marks.join(u','));
    for (int r = 0; r < seed.rows.recordCount(); ++r) {
        const auto &row = seed.rows.row(r);
        conn.execute(sql, QVariantList(row.begin(), row.end()));
    }
}

QStringList changedPgTables(Connection &conn)
{
    const db::Recordset changed = conn.query(state().pgChangedQuery);
    QStringList names;
    for (int i = 0; i < changed.recordCount(); ++i)
        names << changed.row(i).at(0).toString();
    return names;
}

// The program's database as a fresh one again: the tables a test left
// different are emptied and their seed rows put back, and the sequences
// restart. Emptying only what changed, without TRUNCATE, keeps a test's
// set-up cheap on a server that syncs to disk, where truncating the whole
// schema costs over a second. False when a table is gone (a test may
// drop one to see how the code copes without it).
bool resetPgDatabase(Connection &conn)
{
    ProgramDatabases &s = state();
    QStringList changed;
    try {
        changed = changedPgTables(conn);
    } catch (const db::DbError &) {
        return false;
    }
    if (!changed.isEmpty()) {
        // DELETE makes no new files, as TRUNCATE does for every table and
        // index it empties; the replica role keeps the schema's triggers
        // (and any a test left) from firing on the rows it removes.
        QString deletes = QStringLiteral("SELECT set_config('session_replication_role', 'replica', true);");
        for (const QString &table : std::as_const(changed))
            deletes += QStringLiteral("DELETE FROM %1;").arg(table);
        try {
            conn.executeScript(deletes);
        } catch (const db::DbError &) {
            // Not a superuser, or a table a test locked down in some way.
            conn.executeScript(QStringLiteral("TRUNCATE %1 RESTART IDENTITY CASCADE").arg(changed.join(u',')));
        }
        // Every seeded table emptied (CASCADE may have emptied one that
        // refers to those named) gets its rows back.
        const QStringList after = changedPgTables(conn);
        for (const auto &seed : s.pgSeed)
            if (after.contains(seed.table))
                seedPgTable(conn, seed);
    }
    if (!s.pgRestartSequences.isEmpty())
        conn.query(s.pgRestartSequences);
    return true;
}

} // namespace

QString adminConnectionString()
{
    const QByteArray db = qgetenv("PGDATABASE");
    return pgConnectionString(db.isEmpty() ? QStringLiteral("postgres") : QString::fromLocal8Bit(db));
}

void dropAtProgramEnd(const QString &database)
{
    state().ownDatabases << database;
}

void dropProgramDatabases()
{
    ProgramDatabases &s = state();
    for (const QString &name : std::as_const(s.ownDatabases))
        dropPgDatabase(name);
    s.ownDatabases.clear();
    if (!s.pgDatabase.isEmpty())
        dropPgDatabase(s.pgDatabase);
    s.pgDatabase.clear();
}

TestDatabase::TestDatabase(Engine engine, Schema schema) : m_engine(engine)
{
    ProgramDatabases &s = state();
    if (engine == Engine::SQLite) {
        const QString path = m_dir.filePath(QStringLiteral("ventas.db"));
        if (schema == Schema::Full) {
            QFile::copy(sqliteTemplate(), path);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            m_connectionString = QStringLiteral("Provider=SQLite;Data Source=%1").arg(path);
        } else {
            m_connectionString = QStringLiteral("Provider=SQLite;Data Source=%1;Create=True").arg(path);
        }
        m_conn = db::openConnection(m_connectionString);
        return;
    }
    if (schema == Schema::Full) {
        m_connectionString = pgConnectionString(pgProgramDatabase());
        m_conn = db::openConnection(m_connectionString);
        if (!resetPgDatabase(*m_conn)) {
            // An earlier test dropped a table: the next tests get the
            // database whole again, whatever order they run in.
            m_conn.reset();
            dropPgDatabase(s.pgDatabase);
            s.pgDatabase.clear();
            s.pgTables.clear();
            s.pgSeed.clear();
            s.pgRestartSequences.clear();
            m_connectionString = pgConnectionString(pgProgramDatabase());
            m_conn = db::openConnection(m_connectionString);
        }
    } else {
        m_ownDatabase = QStringLiteral("%1_e%2").arg(programTag()).arg(++s.counter);
        createPgDatabase(m_ownDatabase);
        s.ownDatabases << m_ownDatabase;
        m_connectionString = pgConnectionString(m_ownDatabase);
        m_conn = db::openConnection(m_connectionString);
    }
}

TestDatabase::~TestDatabase()
{
    m_conn.reset();
    if (!m_ownDatabase.isEmpty()) {
        dropPgDatabase(m_ownDatabase);
        state().ownDatabases.removeAll(m_ownDatabase);
    }
}

std::unique_ptr<Connection> TestDatabase::openAnother() const
{
    return db::openConnection(m_connectionString);
}

void TestDatabase::loadDemoData()
{
    db::loadDemoData(*m_conn);
}

void EngineTest::SetUp()
{
    m_db = std::make_unique<TestDatabase>(GetParam(), schema());
}

void EngineTest::TearDown()
{
    m_db.reset();
}

std::string engineParamName(const ::testing::TestParamInfo<Engine> &info)
{
    return db::engineName(info.param);
}

} // namespace tpv::test
