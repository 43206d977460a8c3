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

void createPgDatabase(const QString &name)
{
    auto admin = db::openConnection(adminConnectionString());
    admin->executeScript(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(name));
    admin->executeScript(QStringLiteral("CREATE DATABASE \"%1\"").arg(name));
    // The installer's step, as `tpv --crear-base --servidor` runs it.
    db::prepareServerDatabase(*db::openConnection(pgConnectionString(name)));
}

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
        for (int i = 0; i < tables.recordCount(); ++i) {
            const QString table = tables.row(i).at(0).toString();
            s.pgTables << table;
            db::Recordset rows = conn->query(QStringLiteral("SELECT * FROM %1").arg(table));
            if (rows.recordCount() > 0)
                s.pgSeed.push_back({table, rows});
        }
        s.pgDatabase = name;
    }
    return s.pgDatabase;
}

// Whether every table of the schema is still there: a test may drop one
// (to see how the code copes without it) on the program's shared database.
bool hasEveryTable(Connection &conn)
{
    const db::Recordset tables = conn.query(QStringLiteral(
        "SELECT tablename FROM pg_tables WHERE schemaname = current_schema()"));
    QStringList names;
    for (int i = 0; i < tables.recordCount(); ++i)
        names << tables.row(i).at(0).toString();
    for (const QString &table : state().pgTables)
        if (!names.contains(table))
            return false;
    return true;
}

void resetPgDatabase(Connection &conn)
{
    ProgramDatabases &s = state();
    const db::Recordset tables = conn.query(QStringLiteral(
        "SELECT tablename FROM pg_tables WHERE schemaname = current_schema()"));
    QStringList names;
    for (int i = 0; i < tables.recordCount(); ++i)
        names << tables.row(i).at(0).toString();
    if (!names.isEmpty())
        conn.executeScript(QStringLiteral("TRUNCATE %1 RESTART IDENTITY CASCADE").arg(names.join(u',')));
    for (const auto &seed : s.pgSeed) {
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
}

} // namespace

QString adminConnectionString()
{
    const QByteArray db = qgetenv("PGDATABASE");
    return pgConnectionString(db.isEmpty() ? QStringLiteral("postgres") : QString::fromLocal8Bit(db));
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
        if (!hasEveryTable(*m_conn)) {
            // An earlier test dropped a table: the next tests get the
            // database whole again, whatever order they run in.
            m_conn.reset();
            dropPgDatabase(s.pgDatabase);
            s.pgDatabase.clear();
            s.pgTables.clear();
            s.pgSeed.clear();
            m_connectionString = pgConnectionString(pgProgramDatabase());
            m_conn = db::openConnection(m_connectionString);
        }
        resetPgDatabase(*m_conn);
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
