// The temporary line qualifiers go once the open period is empty, found by
// their group rather than by a fixed group number.
#include "core/datos_temporales.h"

#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

class DatosTemporalesTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Group 99 is an ordinary group here; the temporary one has orden 99.
        db().execute(QStringLiteral("INSERT INTO CalificadorGrupo (descripcion, orden) VALUES ('Salsas', 1)"));
        db().execute(QStringLiteral("INSERT INTO CalificadorGrupo (descripcion, orden) VALUES ('Temporal', 99)"));
        const auto id = [&](const char *orden) {
            return db().query(QStringLiteral("SELECT id FROM CalificadorGrupo WHERE orden = ") + QLatin1String(orden))
                .integer(QStringLiteral("id"));
        };
        db().execute(QStringLiteral("INSERT INTO Calificadores (Codigo, Descripcion, grupo_id, Autoborrado, orden) VALUES "
                                    "('1', 'sin sal', ?, ?, 0), ('2', 'poco hecho', 99, ?, 0), ('3', 'texto libre', ?, ?, 99)"),
                     {id("1"), false, false, id("99"), true});
    }
    QStringList codigos()
    {
        QStringList c;
        for (db::Recordset rs = db().query(QStringLiteral("SELECT Codigo FROM Calificadores ORDER BY Codigo")); !rs.eof();
             rs.moveNext())
            c << rs.text(QStringLiteral("Codigo"));
        return c;
    }
};

TEST_P(DatosTemporalesTest, OnlyTheSelfDeletingQualifiersOfTheTemporaryGroupGoAndOnlyWithNoOpenDocument)
{
    db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento) VALUES ('TA1')"));
    BorraDatosTemporales(t.app());
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    db().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
    BorraDatosTemporales(t.app());
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TPV_ENGINE_TEST_SUITE(DatosTemporalesTest);

} // namespace
} // namespace tpv
