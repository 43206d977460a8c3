#include "platform/connection.h"
#include "platform/db_error.h"
#include "platform/pg_watchdog.h"
#include "support/servidor_propio.h"
#include "support/test_database.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

using namespace tpv;
using Reloj = std::chrono::steady_clock;

// The time the README gives for a silent server to be noticed.
constexpr auto kLimiteServidorMudo = std::chrono::seconds(10);

class ServidorSilencioso : public ::testing::TestWithParam<db::Engine>
{
protected:
    void SetUp() override
    {
        if (servidor.error())
            GTEST_SKIP() << servidor.error();
        auto admin = db::openConnection(servidor.cadena(QStringLiteral("postgres")));
        admin->executeScript(QStringLiteral("CREATE DATABASE ventas"));
    }
    test::ServidorPropio servidor;
};

// A frozen server (its processes stopped, the connection open) ends the
// statement as a lost connection within the figure, on a session idle when
// it froze and on one inside a transaction; the link comes back once the
// server does.
TEST_P(ServidorSilencioso, AFrozenServerEndsTheStatementAsALostConnectionWithinSeconds)
{
    auto sesion = db::openConnection(servidor.cadena(QStringLiteral("ventas")));
    auto enTransaccion = db::openConnection(servidor.cadena(QStringLiteral("ventas")));
    sesion->execute(QStringLiteral("CREATE TABLE t (n integer)"));
    enTransaccion->begin();
    enTransaccion->execute(QStringLiteral("INSERT INTO t VALUES (1)"));
    servidor.congela();
    for (db::Connection *c : {sesion.get(), enTransaccion.get()}) {
        const auto inicio = Reloj::now();
        try {
            c->query(QStringLiteral("SELECT count(*) FROM t"));
            ADD_FAILURE() << "a frozen server answered";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::ConnectionLost) << e.message().toStdString();
        }
        EXPECT_LT(Reloj::now() - inicio, kLimiteServidorMudo);
    }
    servidor.deshiela();
    auto otra = db::openConnection(servidor.cadena(QStringLiteral("ventas")));
    EXPECT_EQ(otra->query(QStringLiteral("SELECT count(*) FROM t")).row(0).at(0).toInt(), 0);
}

// A statement that works longer than the watchdog's patience on a server
// that answers is never cut.
TEST_P(ServidorSilencioso, ALongStatementOnAServerThatAnswersRunsToItsEnd)
{
    auto sesion = db::openConnection(servidor.cadena(QStringLiteral("ventas")));
    const auto largo = db::kPgSilence + std::chrono::seconds(db::kPgPingTimeoutSeconds) + std::chrono::seconds(1);
    const double segundos = double(std::chrono::duration_cast<std::chrono::milliseconds>(largo).count()) / 1000;
    EXPECT_EQ(sesion->query(QStringLiteral("SELECT pg_sleep(?) IS NULL AS ok, 7 AS n"), {segundos}).row(0).at(1).toInt(), 7);
}

// A server that stops (a power cut on its machine) fails the next statement
// at once as a lost connection; started again, a new session works.
TEST_P(ServidorSilencioso, AStoppedServerFailsAtOnceAndANewSessionWorksOnceItIsBack)
{
    auto sesion = db::openConnection(servidor.cadena(QStringLiteral("ventas")));
    ASSERT_TRUE(servidor.para());
    const auto inicio = Reloj::now();
    try {
        sesion->query(QStringLiteral("SELECT 1"));
        ADD_FAILURE() << "a stopped server answered";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::ConnectionLost);
    }
    EXPECT_LT(Reloj::now() - inicio, std::chrono::seconds(2));
    EXPECT_THROW(db::openConnection(servidor.cadena(QStringLiteral("ventas"))), db::DbError);
    ASSERT_TRUE(servidor.arranca());
    EXPECT_EQ(db::openConnection(servidor.cadena(QStringLiteral("ventas")))->query(QStringLiteral("SELECT 1")).row(0).at(0).toInt(),
              1);
}

TPV_SERVER_TEST_SUITE(ServidorSilencioso);

} // namespace
