#pragma once

#include "platform/connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace tpv::db {
// A case's engine parameter prints as the engine's name, which is what the
// shared main() reads to run each case on its engine's run.
inline void PrintTo(Engine engine, std::ostream *os) { *os << engineName(engine); }
} // namespace tpv::db

namespace tpv::test {

enum class Schema {
    Full,   // every table of the current schema, no rows but the version
    Empty,  // nothing: a database of its own for schema and upgrade tests
};

// A fresh database for one test. SQLite: a new file copied from a template
// made once per program. PostgreSQL: one database per test program, created
// from the PG* environment and emptied (TRUNCATE ... RESTART IDENTITY)
// between tests; Schema::Empty gets a database of its own, dropped at the end.
class TestDatabase
{
public:
    TestDatabase(db::Engine engine, Schema schema = Schema::Full);
    ~TestDatabase();

    db::Engine engine() const { return m_engine; }
    // The connection string of the database, for code that opens its own.
    const QString &connectionString() const { return m_connectionString; }
    db::Connection &conn() { return *m_conn; }
    // Another session on the same database (a second till).
    std::unique_ptr<db::Connection> openAnother() const;
    void loadDemoData();

private:
    db::Engine m_engine;
    QString m_connectionString;
    QString m_ownDatabase;  // PostgreSQL database to drop at the end
    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_conn;
};

// Fixture for data-layer tests: runs each test on SQLite and on PostgreSQL.
//   class MyTest : public tpv::test::EngineTest {};
//   TEST_P(MyTest, Something) { db().execute(...); }
//   TPV_ENGINE_TEST_SUITE(MyTest);
class EngineTest : public ::testing::TestWithParam<db::Engine>
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Schema for the test's database; override for Schema::Empty.
    virtual Schema schema() const { return Schema::Full; }

    db::Engine engine() const { return GetParam(); }
    bool isServer() const { return GetParam() == db::Engine::PostgreSQL; }
    db::Connection &db() { return m_db->conn(); }
    TestDatabase &database() { return *m_db; }
    const QString &connectionString() const { return m_db->connectionString(); }
    void loadDemoData() { m_db->loadDemoData(); }

private:
    std::unique_ptr<TestDatabase> m_db;
};

std::string engineParamName(const ::testing::TestParamInfo<db::Engine> &info);

// Connection string of the PostgreSQL maintenance database from the PG*
// environment (for creating and dropping databases).
QString adminConnectionString();

// A database of the tests whose commits do not wait for the server's disk:
// a commit is as atomic and as visible as ever, only a crash of the server
// could lose the last ones, and no test crashes the server every program
// shares. Every commit would otherwise wait for a flush on a server that
// syncs to disk.
void lightCommits(db::Connection &admin, const QString &database);

// The PostgreSQL databases this program makes from now on commit as
// production does (each commit waits for the server's disk), or lightly
// again with `on` false: the benchmarks call it before their first database.
void productionCommits(bool on = true);

// A PostgreSQL database to drop with the program's own at its end.
void dropAtProgramEnd(const QString &database);

// Drops the databases this program created; called by the shared main().
void dropProgramDatabases();

} // namespace tpv::test

#define TPV_ENGINE_TEST_SUITE(Suite)                                                              \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                      \
                             ::testing::Values(::tpv::db::Engine::SQLite,                         \
                                               ::tpv::db::Engine::PostgreSQL),                    \
                             ::tpv::test::engineParamName)

// A suite that speaks to the PostgreSQL server only (its fixture a
// TestWithParam<db::Engine>): its cases run on the server run.
#define TPV_SERVER_TEST_SUITE(Suite)                                                              \
    INSTANTIATE_TEST_SUITE_P(Servidor, Suite, ::testing::Values(::tpv::db::Engine::PostgreSQL),   \
                             ::tpv::test::engineParamName)
