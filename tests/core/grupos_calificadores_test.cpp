// The qualifier groups loaded at start-up with their flags, and the
// qualifiers of a code range.
#include "core/grupos_calificadores.h"

#include "core/data_environment.h"
#include "platform/recordset.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tpv {
namespace {

// Cases seed both tables through these helpers, call CargaCalificadores and then read the lists
// from EstadoCalificadores. The rows have to go in before the load, because that call is what
// fills the lists.
class GruposCalificadoresTest : public test::AppTest
{
protected:
    int grupo(const QString &descripcion, int orden, const QVariant &obligado, const QVariant &verTodos)
    {
        db().execute(QStringLiteral("INSERT INTO CalificadorGrupo (descripcion, obligado, orden, vertodos) VALUES (?, ?, ?, ?)"),
                     {descripcion, obligado, orden, verTodos});
        // The new id is read back as the highest one, which is right as long as ids grow and no
        // other insert comes between the two statements.
        return int(db().query(QStringLiteral("SELECT MAX(id) AS n FROM CalificadorGrupo")).integer(QStringLiteral("n")));
    }
    // Autoborrado, like the two group flags above, is a QVariant so that a case can store null as
    // well as true or false.
    void calificador(const QString &codigo, const QString &descripcion, int grupo, int orden, const QVariant &autoborrado)
    {
        db().execute(QStringLiteral("INSERT INTO Calificadores (Codigo, Descripcion, grupo_id, orden, Autoborrado) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {codigo, descripcion, grupo, orden, autoborrado});
    }
    static QStringList descripciones(const GrupoCalificadores &g)
    {
        QStringList out;
        // Slot 0 holds no qualifier, so a list of size 4 gives three names and a list of size 1
        // gives none.
        for (qsizetype i = 1; i < g.ListaCalificadores.size(); ++i)
            out << g.ListaCalificadores.at(i).Descripcion;
        return out;
    }
};

TEST_P(GruposCalificadoresTest, GroupsComeInOrderWithTheirFlagsAndQualifiers)
{
    // The blanks after PUNTO, and after POCO HECHO below, must be trimmed by the load: the texts
    // are expected without them.
    const int punto = grupo(QStringLiteral("PUNTO  "), 2, true, QVariant());
    const int sin = grupo(QStringLiteral("SIN"), 1, QVariant(), false);
    grupo(QStringLiteral("TODOS"), 2, false, true);   // same orden as PUNTO: by description
    grupo(QStringLiteral("VACIO"), 3, false, false);
    calificador(QStringLiteral("10"), QStringLiteral("POCO HECHO   "), punto, 2, true);
    calificador(QStringLiteral(" 11"), QStringLiteral("AL PUNTO"), punto, 2, QVariant());
    calificador(QStringLiteral("12"), QStringLiteral("MUY HECHO"), punto, 1, false);
    calificador(QStringLiteral("20"), QStringLiteral("SIN SAL"), sin, 1, false);

    CargaCalificadores(t.app());

    const auto &lista = t->state<EstadoCalificadores>().ListaGruposModificadores;
    // Four groups plus the unused slot 0. The check is an ASSERT because the at() calls below need
    // those slots to exist.
    ASSERT_EQ(lista.size(), 5);
    EXPECT_EQ(lista.at(1).Descripcion, QStringLiteral("SIN"));
    EXPECT_FALSE(lista.at(1).Obligado);  // null
    EXPECT_EQ(lista.at(2).Descripcion, QStringLiteral("PUNTO"));
    EXPECT_TRUE(lista.at(2).Obligado);
    EXPECT_FALSE(lista.at(2).VerTodos);  // null
    EXPECT_EQ(lista.at(2).ID, punto);
    // MUY HECHO has orden 1 and leads. The other two share orden 2 and fall back to their
    // description, although POCO HECHO was inserted before AL PUNTO.
    EXPECT_EQ(descripciones(lista.at(2)), QStringList({"MUY HECHO", "AL PUNTO", "POCO HECHO"}));
    // Only the texts lose blanks; the code keeps the one in front of its number.
    EXPECT_EQ(lista.at(2).ListaCalificadores.at(2).Codigo, QStringLiteral(" 11"));
    EXPECT_FALSE(lista.at(2).ListaCalificadores.at(2).Autoborrado);  // null
    EXPECT_TRUE(lista.at(2).ListaCalificadores.at(3).Autoborrado);
    EXPECT_EQ(lista.at(3).Descripcion, QStringLiteral("TODOS"));
    // No qualifier was stored for this group. With VerTodos set it gets those of the other groups,
    // sorted by description alone: MUY HECHO has orden 1 and still comes second.
    EXPECT_EQ(descripciones(lista.at(3)), QStringList({"AL PUNTO", "MUY HECHO", "POCO HECHO", "SIN SAL"}));
    EXPECT_EQ(lista.at(4).ListaCalificadores.size(), 1);
}

TEST_P(GruposCalificadoresTest, AColumnTheTableLacksLeavesOnlyThatFieldEmpty)
{
    // A database from before the auto-delete flag: the qualifiers still
    // reach their group's buttons with their codes and texts.
    const int sin = grupo(QStringLiteral("SIN"), 1, false, false);
    // The server's database outlives the case: the declared table comes back.
    db().execute(QStringLiteral("ALTER TABLE Calificadores RENAME TO CalificadoresDeclarada"));
    // The pointer owns nothing: a non-null value is needed for the deleter to run, and this
    // serves. The deleter runs on leaving the case, also when an ASSERT returns early. It drops
    // the narrow table first, since the rename needs its name free.
    const std::unique_ptr<void, std::function<void(void *)>> devuelve(this, [this](void *) {
        db().execute(QStringLiteral("DROP TABLE Calificadores"));
        db().execute(QStringLiteral("ALTER TABLE CalificadoresDeclarada RENAME TO Calificadores"));
    });
    db().execute(QStringLiteral("CREATE TABLE Calificadores (Codigo varchar(10), Descripcion varchar(50), "
                                "grupo_id integer, orden integer)"));
    db().execute(QStringLiteral("INSERT INTO Calificadores (Codigo, Descripcion, grupo_id, orden) VALUES (?, ?, ?, ?)"),
                 {QStringLiteral("20"), QStringLiteral("SIN SAL  "), sin, 1});

    CargaCalificadores(t.app());

    const auto &lista = t->state<EstadoCalificadores>().ListaGruposModificadores;
    ASSERT_EQ(lista.size(), 2);
    ASSERT_EQ(lista.at(1).ListaCalificadores.size(), 2);
    EXPECT_EQ(lista.at(1).ListaCalificadores.at(1).Codigo, QStringLiteral("20"));
    EXPECT_EQ(lista.at(1).ListaCalificadores.at(1).Descripcion, QStringLiteral("SIN SAL"));
    // With no column to read, the flag takes the same value as a stored null.
    EXPECT_FALSE(lista.at(1).ListaCalificadores.at(1).Autoborrado);
}

TEST_P(GruposCalificadoresTest, TheRangeIsNumericBothEndsIncludedByDescription)
{
    calificador(QStringLiteral("10"), QStringLiteral("ZUMO"), 0, 0, false);
    calificador(QStringLiteral("20"), QStringLiteral("AGUA"), 0, 0, false);
    calificador(QStringLiteral("15"), QStringLiteral("HIELO"), 0, 0, false);
    calificador(QStringLiteral("100"), QStringLiteral("BAJO"), 0, 0, false);
    calificador(QStringLiteral("9"), QStringLiteral("CAFE"), 0, 0, false);
    // A code without a number is in no range and fails no range; one with
    // blanks before its number is read by that number.
    calificador(QStringLiteral("X1"), QStringLiteral("RARO"), 0, 0, false);
    calificador(QStringLiteral(" 12"), QStringLiteral("SAL"), 0, 0, false);

    QStringList codigos;
    // The upper bound is read by its leading number, so "20 y más" counts as 20.
    for (db::Recordset rs = DameCalificadoresEntre(t.app(), QStringLiteral("10"), QStringLiteral("20 y más")); !rs.eof();
         rs.moveNext())
        codigos << rs.text(QStringLiteral("Codigo"));
    // The order is AGUA, HIELO, SAL, ZUMO. Code 100 would lie between "10" and "20" as text but is
    // above 20 as a number, and 9 is below 10.
    EXPECT_EQ(codigos, QStringList({"20", "15", " 12", "10"}));
}

TEST_P(GruposCalificadoresTest, WithoutTheGroupsTheListStaysAsItWas)
{
    grupo(QStringLiteral("SIN"), 1, false, false);
    CargaCalificadores(t.app());
    // With the connection closed the second load can't read the groups. The list must keep slot 0
    // and SIN from the first load, not end up empty.
    t->state<DataEnvironment>().Connection1().close();
    CargaCalificadores(t.app());
    EXPECT_EQ(t->state<EstadoCalificadores>().ListaGruposModificadores.size(), 2);
}

TPV_ENGINE_TEST_SUITE(GruposCalificadoresTest);

} // namespace
} // namespace tpv
