// The temporary line qualifiers go once the open period is empty, found by
// their group rather than by a fixed group number.
#include "core/datos_temporales.h"

#include "core/lineas_mesa.h"

#include "support/lineas_prueba.h"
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

// A line that still carries its free text keeps it: an open table's line
// (the till shut down before the first sale of the day was charged), a
// parked ticket's and a parked order's. Only the text no line carries goes,
// so a code given again never lends its text to an older line.
TEST_P(DatosTemporalesTest, TheFreeTextsLinesStillCarryStay)
{
    const auto temporal = [&](const char *codigo) {
        db().execute(QStringLiteral("INSERT INTO Calificadores (Codigo, Descripcion, grupo_id, Autoborrado, orden) "
                                    "SELECT ?, 'texto', id, ?, 99 FROM CalificadorGrupo WHERE orden = 99"),
                     {QString::fromLatin1(codigo), true});
    };
    temporal("4");
    temporal("5");
    temporal("6");
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('L1', 'Tienda')"));
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta) "
                                "VALUES ('7', 'L1', 7, 'Mesa 7', ?)"),
                 {true});
    LineaMesaNueva l = test::LineaDeCajaUno(QStringLiteral("7"), QStringLiteral("CAMISA"), QStringLiteral("Camisa"), 1, 20);
    l.Calificador5 = 3;
    InsertaLineaMesa(t.app(), l);
    db().execute(QStringLiteral("INSERT INTO Aparcados (Aparcado, NMESA, Codigo, Calificador5) VALUES (1, '7', 'A', 4)"));
    db().execute(
        QStringLiteral("INSERT INTO AparcadosPedidos (Aparcado, NMESA, Codigo, Calificador5) VALUES (1, '7', 'B', 5)"));

    BorraDatosTemporales(t.app());

    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("4"), QStringLiteral("5")}));
}

TPV_ENGINE_TEST_SUITE(DatosTemporalesTest);

} // namespace
} // namespace tpv
