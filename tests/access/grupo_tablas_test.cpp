#include "access/grupo_tablas.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

using tpv::test::TestApp;

class GrupoTablasTest : public tpv::test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        t.connectMain(connectionString());
        db().execute(QStringLiteral("INSERT INTO Grupos (Descripcion) VALUES ('CAMAREROS')"));
        db().execute(QStringLiteral("INSERT INTO claves (codigo, valor, descripcion) VALUES ('VER_DOC', '99', 'VER DOC')"));
    }

    int filas() { return db().query(QStringLiteral("SELECT COUNT(*) FROM GrupoTablas")).value(0).toInt(); }

    TestApp t;
};

TEST_P(GrupoTablasTest, EmptyTableIsFilledAndAFilledOneLeftAsItIs)
{
    EXPECT_FALSE(tpv::HayFilasGrupoTablas(*t.operator->()));
    tpv::ActualizaGrupoTablas(*t.operator->());
    EXPECT_EQ(filas(), 1);
    EXPECT_EQ(db().query(QStringLiteral("SELECT Descripcion FROM GrupoTablas")).value(0).toString(), QStringLiteral("Ver doc"));

    // A group made later gets no rows from the upkeep: rows are only added to an empty table.
    db().execute(QStringLiteral("INSERT INTO Grupos (Descripcion) VALUES ('ENCARGADOS')"));
    tpv::ActualizaGrupoTablas(*t.operator->());
    EXPECT_EQ(filas(), 1);
}

TEST_P(GrupoTablasTest, MissingKeysTableLeavesTheNewTableEmptyWithoutFailing)
{
    db().execute(QStringLiteral("DROP TABLE GrupoTablas"));
    db().execute(QStringLiteral("DROP TABLE claves"));
    EXPECT_NO_THROW(tpv::ActualizaGrupoTablas(*t.operator->()));
    EXPECT_EQ(filas(), 0);
}

TPV_ENGINE_TEST_SUITE(GrupoTablasTest);

} // namespace
