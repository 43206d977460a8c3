// The start-up's voucher purge, its two schedules and its weekend check.
#include "startup/cargas_pendientes.h"

#include "core/data_environment.h"
#include "support/sesion_que_falla.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

class HorariosBonosTest : public test::AppTest
{
protected:
    void bono(const QString &numero, bool caduca, const QDate &fecha, double usos, double maximo,
              const QString &tarjeta = QString())
    {
        db().execute(QStringLiteral("INSERT INTO Bonos (CodigoTarjeta, Caduca, FechaCaduca, Numero, MaxBono, Observaciones) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {tarjeta.isEmpty() ? numero : tarjeta, caduca, fecha, usos, maximo, numero});
    }
    QStringList tarjetas()
    {
        QStringList out;
        for (db::Recordset rs = db().query(QStringLiteral("SELECT CodigoTarjeta FROM Bonos ORDER BY CodigoTarjeta"));
             !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("CodigoTarjeta"));
        return out;
    }
};

TEST_P(HorariosBonosTest, ExpiredAndSpentVouchersGoOthersStay)
{
    const QDate hoy(2024, 3, 5);
    bono(QStringLiteral("1"), false, hoy.addYears(-3), 0, 10);   // no expiry date
    bono(QStringLiteral("2"), true, hoy.addDays(-1), 0, 10);     // expired yesterday
    bono(QStringLiteral("3"), true, hoy, 0, 10);                 // expires today
    bono(QStringLiteral("4"), false, QDate(), 9, 10);            // one use left
    bono(QStringLiteral("5"), false, QDate(), 10, 10);           // spent
    bono(QStringLiteral("6"), true, hoy.addDays(-9), 12, 10);    // expired and spent
    // Two vouchers retired for one reason share Observaciones: only the expired one goes.
    bono(QStringLiteral("Retirado"), true, hoy.addDays(-2), 0, 10, QStringLiteral("R1"));
    bono(QStringLiteral("Retirado"), true, hoy.addDays(30), 0, 10, QStringLiteral("R2"));

    BorraBonosCaducados(t.app());

    EXPECT_EQ(tarjetas(), QStringList({"1", "3", "4", "R2"}));
}

// Another till tops a spent voucher up, and extends an expired one, after
// the purge has read them: both stay.
TEST_P(HorariosBonosTest, AVoucherRenewedAfterItWasReadStays)
{
    const QDate hoy(2024, 3, 5);
    bono(QStringLiteral("1"), true, hoy.addDays(-1), 0, 10);  // expired yesterday
    bono(QStringLiteral("2"), false, QDate(), 10, 10);        // spent
    bono(QStringLiteral("3"), false, QDate(), 10, 10);        // spent, left alone
    auto &sesion = test::SesionQueFalla::envuelve(t->state<DataEnvironment>().Connection1());
    bool renovados = false;
    sesion.falla = [&](const QString &sql) {
        if (!renovados && sql.startsWith(QLatin1String("DELETE FROM Bonos"))) {
            renovados = true;
            db().execute(QStringLiteral("UPDATE Bonos SET FechaCaduca = ? WHERE CodigoTarjeta = '1'"), {hoy.addDays(30)});
            db().execute(QStringLiteral("UPDATE Bonos SET MaxBono = 20 WHERE CodigoTarjeta = '2'"));
        }
        return false;
    };

    BorraBonosCaducados(t.app());

    EXPECT_TRUE(renovados);
    EXPECT_EQ(tarjetas(), QStringList({"1", "2"}));
}

TEST_P(HorariosBonosTest, SchedulesComeInTheirOrderAndEmptyTablesLeaveTheListsAlone)
{
    auto &h = t->state<HorariosDescuento>();
    CargaHorariosDes(t.app());
    EXPECT_FALSE(h.HayHorarioDes);
    EXPECT_FALSE(h.HayHorarioReutiliza);
    EXPECT_EQ(h.ListaHorarioDes.size(), 1);
    EXPECT_EQ(h.ListaHorarioReutiliza.size(), 1);

    const auto des = [this](int dia, QTime ini, QTime fin, double importe) {
        db().execute(QStringLiteral("INSERT INTO HorarioDes (Dia, HoraIni, HoraFin, importe) VALUES (?, ?, ?, ?)"),
                     {dia, ini, fin, importe});
    };
    des(2, QTime(20, 0), QTime(23, 0), 300.5);
    des(1, QTime(13, 0), QTime(16, 0), 150);
    des(1, QTime(9, 0), QTime(12, 0), 80);
    db().execute(QStringLiteral("INSERT INTO HorarioReutiliza (Caja, HoraIni, HoraFin) VALUES ('2', ?, ?)"),
                 {QTime(8, 0), QTime(9, 30)});
    db().execute(QStringLiteral("INSERT INTO HorarioReutiliza (Caja, HoraIni, HoraFin) VALUES ('1', ?, ?)"),
                 {QTime(18, 0), QTime(19, 0)});

    CargaHorariosDes(t.app());

    ASSERT_TRUE(h.HayHorarioDes);
    ASSERT_EQ(h.ListaHorarioDes.size(), 4);
    EXPECT_EQ(h.ListaHorarioDes.at(0).Dia, 0);
    EXPECT_EQ(h.ListaHorarioDes.at(1).Dia, 1);
    EXPECT_EQ(h.ListaHorarioDes.at(1).HoraIni, QTime(9, 0));
    EXPECT_EQ(h.ListaHorarioDes.at(2).HoraIni, QTime(13, 0));
    EXPECT_EQ(h.ListaHorarioDes.at(2).HoraFin, QTime(16, 0));
    EXPECT_EQ(h.ListaHorarioDes.at(3).Dia, 2);
    EXPECT_EQ(h.ListaHorarioDes.at(3).importe, 30050);
    ASSERT_TRUE(h.HayHorarioReutiliza);
    ASSERT_EQ(h.ListaHorarioReutiliza.size(), 3);
    EXPECT_EQ(h.ListaHorarioReutiliza.at(1).Caja, QStringLiteral("1"));
    EXPECT_EQ(h.ListaHorarioReutiliza.at(1).HoraIni, QTime(18, 0));
    EXPECT_EQ(h.ListaHorarioReutiliza.at(2).Caja, QStringLiteral("2"));
    EXPECT_EQ(h.ListaHorarioReutiliza.at(2).HoraFin, QTime(9, 30));

    // Emptied again: the flags drop, the lists stay as loaded.
    db().execute(QStringLiteral("DELETE FROM HorarioDes"));
    db().execute(QStringLiteral("DELETE FROM HorarioReutiliza"));
    CargaHorariosDes(t.app());
    EXPECT_FALSE(h.HayHorarioDes);
    EXPECT_FALSE(h.HayHorarioReutiliza);
    EXPECT_EQ(h.ListaHorarioDes.size(), 4);
}

TPV_ENGINE_TEST_SUITE(HorariosBonosTest);

TEST(FinDeSemanaTest, TheWeekdayLettersAndTheFlagAfterTheCheck)
{
    const char *letras[] = {"L", "M", "X", "J", "V", "S", "D"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(LetraDiaSemana(QDate(2024, 3, 4).addDays(i)), QString::fromLatin1(letras[i]));

    test::TestApp t;  // a Tuesday
    auto &f = t->state<TarifaFinDeSemana>();
    const struct {
        bool antes;
        const char *dias;
        bool despues;
    } casos[] = {{true, "", false}, {false, "", false}, {true, "SD", false}, {true, "LMX", true}, {false, "M", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dias);
        f.EnFinDeSemana = c.antes;
        f.DiasFinDeSemana = QString::fromLatin1(c.dias);
        CompruebaFinDeSemana(t.app());
        EXPECT_EQ(f.EnFinDeSemana, c.despues);
    }
}

} // namespace
} // namespace tpv
