#include "support/test_app.h"
#include "support/test_database.h"
#include "state/ajustes_conexion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Contador {
    int valor = 7;
};

TEST(App, SubsystemStateStartsFromItsInitialisersAndIsPerApplication)
{
    tpv::test::TestApp a;
    tpv::test::TestApp b;
    EXPECT_EQ(a->state<Contador>().valor, 7);
    a->state<Contador>().valor = 9;
    EXPECT_EQ(a->state<Contador>().valor, 9);
    EXPECT_EQ(b->state<Contador>().valor, 7);
}

// States that reach each other from their destructors, as a screen owned
// by one state unhooks itself from another when the application ends: two
// neighbours that each read the other as they go.
template<int N>
struct Vecino {
    int valor = 7;
    tpv::App *app = nullptr;
    std::vector<int> *vistos = nullptr;
    ~Vecino()
    {
        if (app)
            vistos->push_back(app->state<Vecino<1 - N>>().valor);
    }
};

TEST(App, StatesReachOtherStatesWhileTheApplicationEnds)
{
    std::vector<int> vistos;
    {
        tpv::test::TestApp t;
        // Enough states that the ones being destroyed are not the last ones.
        for (int i = 0; i < 3; ++i)
            t->state<Contador>().valor = i;
        auto &a = t->state<Vecino<0>>();
        auto &b = t->state<Vecino<1>>();
        a.valor = b.valor = 9;
        a.app = b.app = &t.app();
        a.vistos = b.vistos = &vistos;
    }
    // Whichever goes first sees its neighbour still whole (9); the second
    // sees the first come back fresh (7), never a state already destroyed.
    std::sort(vistos.begin(), vistos.end());
    EXPECT_EQ(vistos, (std::vector<int>{7, 9}));
}

class DataEnvironmentTest : public tpv::test::EngineTest {};

TEST_P(DataEnvironmentTest, NamedCommandFillsItsRecordsetAndChecksItsParameters)
{
    const tpv::db::CommandDef defs[] = {
        {"LeeParametro", 1, "SELECT Valor FROM Parametros WHERE Codigo = ?", nullptr, true},
        {"CambiaParametro", 1, "UPDATE Parametros SET Valor = ? WHERE Codigo = ?", nullptr, false},
    };
    tpv::test::TestApp t;
    auto &de = t->state<tpv::DataEnvironment>();
    for (const auto &d : defs)
        de.commands().add(d);
    t.connectMain(connectionString());
    EXPECT_EQ(t->state<tpv::AjustesConexion>().EsSqlServer, isServer());

    EXPECT_EQ(de.rs(QStringLiteral("LeeParametro")).state(), 0);
    de.run(QStringLiteral("CambiaParametro"), {QStringLiteral("50"), QStringLiteral("version_actualiza")});
    de.run(QStringLiteral("LeeParametro"), {QStringLiteral("VERSION_ACTUALIZA")});
    auto &rs = de.rs(QStringLiteral("leeparametro"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("valor")), QStringLiteral("50"));

    EXPECT_THROW(de.run(QStringLiteral("LeeParametro"), {}), tpv::db::DbError);
    EXPECT_THROW(de.run(QStringLiteral("NoExiste"), {}), tpv::db::DbError);
    de.Connection1().close();
    try {
        de.run(QStringLiteral("LeeParametro"), {QStringLiteral("X")});
        ADD_FAILURE() << "ran on a closed connection";
    } catch (const tpv::db::DbError &e) {
        EXPECT_EQ(e.kind(), tpv::db::ErrorKind::ConnectionLost);
    }
}

TPV_ENGINE_TEST_SUITE(DataEnvironmentTest);

} // namespace
