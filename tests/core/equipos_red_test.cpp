/*
 * Checks the tables that list the computers on the network: old rows are purged by date, the
 * running computer has a single row, and a failing step at start-up does not undo the others. Ages
 * are counted from the test clock, so the results do not depend on the day the tests run.
 */
#include "core/equipos_red.h"
#include "core/base_principal.h"
#include "core/sistema.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

class EquiposRedTest : public test::AppTest
{
protected:
    // With the clock at 5 March 2024, diasAtras 3 stores 2 March. The table name is joined into
    // the SQL, the values are bound.
    void registra(const QString &tabla, const char *nombre, int diasAtras)
    {
        db().execute(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (NombreEquipo, DiaIngreso) VALUES (?, ?)"),
                     {QString::fromLatin1(nombre), t->clock().today().addDays(-diasAtras)});
    }

    // Sorting by name makes the list comparable with a fixed one, whatever order the rows were
    // stored in.
    QStringList nombres(const QString &tabla)
    {
        QStringList lista;
        auto rs = db().query(QStringLiteral("SELECT NombreEquipo FROM ") + tabla + QStringLiteral(" ORDER BY NombreEquipo"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            lista << rs.text(QStringLiteral("NombreEquipo"));
        return lista;
    }
};

// EquiposRed keeps the last three days, EquiposRedOnline the last two.
TEST_P(EquiposRedTest, OldRegistrationsArePurged)
{
    for (const QString &tabla : {QStringLiteral("EquiposRed"), QStringLiteral("EquiposRedOnline")}) {
        registra(tabla, "hace0", 0);
        registra(tabla, "hace1", 1);
        registra(tabla, "hace2", 2);
        registra(tabla, "hace3", 3);
    }

    BorraEquiposAntiguos(t.app());
    BorraEquiposOnlineAntiguos(t.app());

    EXPECT_EQ(nombres(QStringLiteral("EquiposRed")), QStringList({"hace0", "hace1", "hace2"}));
    EXPECT_EQ(nombres(QStringLiteral("EquiposRedOnline")), QStringList({"hace0", "hace1"}));
}

TEST_P(EquiposRedTest, ThisComputerIsRegisteredOnce)
{
    const QString yo = DameNombreEquipo(t.app()).trimmed();
    // A row without a date is already there, so registering must end with one row that carries the
    // day and time, not with a second one.
    db().execute(QStringLiteral("INSERT INTO EquiposRed (NombreEquipo) VALUES (?)"), {yo});

    RegistraEquipoRed(t.app());

    auto rs = db().query(QStringLiteral("SELECT * FROM EquiposRed WHERE NombreEquipo = ?"), {yo});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(QStringLiteral("DiaIngreso")).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(rs.text(QStringLiteral("HoraIngreso")), QStringLiteral("10:00"));
    EXPECT_EQ(rs.text(QStringLiteral("Unidad")), t.folder().path().left(1));
}

// The start's registrations share one commit: a failed step (here the
// online list gone) is undone alone and logged; the others are kept, also
// on PostgreSQL, where a failed statement would abort the transaction.
TEST_P(EquiposRedTest, AtStartAFailedRegistrationSparesTheOthers)
{
    const QString yo = DameNombreEquipo(t.app()).trimmed();
    // This row is old enough to be purged, so its absence at the end proves that the purge was
    // kept although a later check finds another step failed.
    registra(QStringLiteral("EquiposRed"), "hace3", 3);
    db().execute(QStringLiteral("DROP TABLE EquiposRedOnline"));

    RegistraEquipoAlArrancar(t.app(), true);

    EXPECT_FALSE(BasePrincipal(t.app()).session().inTransaction());
    EXPECT_EQ(nombres(QStringLiteral("EquiposRed")), QStringList({yo}));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Fallo borrar nombre equipoOnline +2 dias")));
}

TPV_ENGINE_TEST_SUITE(EquiposRedTest);

} // namespace
} // namespace tpv
