/*
 * Checks how the product-button time windows and the holiday dates are loaded from their tables
 * into CatalogoInicio, and how they are used afterwards. Each case fills the tables, runs
 * CargaRapidosHorario or CargaFestivos, then reads the lists or asks DameFiltroArticulosTarifa and
 * EsDiaFestivo. Both lists carry a blank entry at index 0, so the data starts at 1. The two loads
 * treat a failed read differently: the windows throw and keep the old list, the holidays go quiet
 * and lose theirs.
 */
#include "core/consultas_articulos.h"
#include "core/fechas.h"
#include "core/venta_abierta.h"
#include "startup/catalogo_inicio.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

using tpv::CatalogoInicio;
using tpv::FranjaRapidos;
using tpv::db::DbError;

class RapidosFestivosTest : public tpv::test::AppTest
{
protected:
    // The hours are QVariant so that a case can store a NULL start or end by passing an empty one.
    void franja(const QString &codigo, const QVariant &ini, const QVariant &fin)
    {
        db().execute(QStringLiteral("INSERT INTO rapidoshorario (Codigo, HoraIni, HoraFin) VALUES (?, ?, ?)"),
                     {codigo, ini, fin});
    }
    QHash<QString, FranjaRapidos> porCodigo()
    {
        QHash<QString, FranjaRapidos> out;
        const auto &lista = t->state<CatalogoInicio>().ListaRapidosHorario;
        // Starts at 1 to skip the blank first entry. A repeated code would overwrite the earlier
        // one in the hash, so the cases that care about the count check the list's own size.
        for (qsizetype i = 1; i < lista.size(); ++i)
            out.insert(lista.at(i).Codigo, lista.at(i));
        return out;
    }
};

TEST_P(RapidosFestivosTest, EmptyTablesGiveTheWholeDayWindowAndNoHoliday)
{
    tpv::CargaRapidosHorario(t.app());
    tpv::CargaFestivos(t.app());

    const auto &franjas = t->state<CatalogoInicio>().ListaRapidosHorario;
    ASSERT_EQ(franjas.size(), 2);
    EXPECT_TRUE(franjas.at(0).Codigo.isEmpty());
    EXPECT_EQ(franjas.at(1).Codigo, QStringLiteral("T"));
    EXPECT_EQ(franjas.at(1).HoraIni, QTime(0, 0));
    EXPECT_EQ(franjas.at(1).HoraFin, QTime(23, 59));
    EXPECT_EQ(t->state<CatalogoInicio>().ListaFestivos, QStringList({"", "1/1/1973"}));
    // The filler date is stored without leading zeros, so the padded form of the same day does not
    // match it. The blank entry must not turn an empty date into a holiday either.
    EXPECT_FALSE(tpv::EsDiaFestivo(t.app(), QStringLiteral("01/01/1973")));
    EXPECT_FALSE(tpv::EsDiaFestivo(t.app(), QString()));
}

TEST_P(RapidosFestivosTest, WindowsComeToTheMinuteWithTheirNullRules)
{
    // Seconds are dropped, not rounded: 8:30:45 loads as 8:30 and 2:00:59 as 2:00. A NULL end
    // becomes 23:59 and a NULL start 0:00.
    franja(QStringLiteral("DES"), QTime(8, 30, 45), QVariant());
    franja(QStringLiteral("NOC"), QVariant(), QTime(2, 0, 59));
    franja(QStringLiteral("COM"), QTime(13, 0), QTime(16, 30));

    tpv::CargaRapidosHorario(t.app());

    ASSERT_EQ(t->state<CatalogoInicio>().ListaRapidosHorario.size(), 4);
    const auto franjas = porCodigo();
    const struct {
        const char *codigo;
        QTime ini, fin;
    } esperadas[] = {
        {"DES", QTime(8, 30), QTime(23, 59)},
        {"NOC", QTime(0, 0), QTime(2, 0)},
        {"COM", QTime(13, 0), QTime(16, 30)},
    };
    for (const auto &e : esperadas) {
        SCOPED_TRACE(e.codigo);
        // Must stop here when the code is missing, since value() would hand back a default window
        // and the failures below would mislead.
        ASSERT_TRUE(franjas.contains(QString::fromLatin1(e.codigo)));
        EXPECT_EQ(franjas.value(QString::fromLatin1(e.codigo)).HoraIni, e.ini);
        EXPECT_EQ(franjas.value(QString::fromLatin1(e.codigo)).HoraFin, e.fin);
    }
}

TEST_P(RapidosFestivosTest, LoadedWindowsDecideTheButtonFilterAcrossMidnight)
{
    franja(QStringLiteral("NOC"), QTime(22, 0), QTime(2, 0));
    franja(QStringLiteral("DES"), QTime(8, 0), QTime(12, 0));
    tpv::CargaRapidosHorario(t.app());
    t->state<tpv::EstadoVenta>().PonLugarMesaActual(QStringLiteral("BAR"));

    // NOC runs from 22:00 to 2:00, so 23:30 and 1:15 are inside and 2:30 is out. Both ends of DES
    // count: 8:00 and 12:00 still show it.
    const struct {
        QTime hora;
        bool noche, desayuno;
    } casos[] = {
        {QTime(23, 30), true, false}, {QTime(1, 15), true, false}, {QTime(2, 30), false, false},
        {QTime(8, 0), false, true},   {QTime(12, 0), false, true}, {QTime(21, 59), false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.hora.toString().toStdString());
        // The date is the same for every hour, so 1:15 is accepted by time of day alone, with no
        // link to the evening before.
        t->clock().set(QDateTime(QDate(2024, 3, 5), c.hora));
        const QString filtro = tpv::DameFiltroArticulosTarifa(t.app());
        EXPECT_EQ(filtro.contains(QStringLiteral("'NOC'")), c.noche) << filtro.toStdString();
        EXPECT_EQ(filtro.contains(QStringLiteral("'DES'")), c.desayuno) << filtro.toStdString();
    }
}

TEST_P(RapidosFestivosTest, AFailedReadOfTheWindowsReachesTheCallerAndKeepsTheList)
{
    franja(QStringLiteral("DES"), QTime(8, 0), QTime(12, 0));
    tpv::CargaRapidosHorario(t.app());
    // Closing the connection makes the second load fail; porCodigo reads only memory, so it can
    // still show what the first load left.
    t->state<tpv::DataEnvironment>().Connection1().close();
    EXPECT_THROW(tpv::CargaRapidosHorario(t.app()), DbError);
    EXPECT_TRUE(porCodigo().contains(QStringLiteral("DES")));
}

TEST_P(RapidosFestivosTest, HolidaysAreAskedAsDayMonthYearText)
{
    for (const QDate &d : {QDate(2024, 12, 25), QDate(2025, 1, 6)})
        db().execute(QStringLiteral("INSERT INTO festivos (Fecha) VALUES (?)"), {d});

    tpv::CargaFestivos(t.app());

    // A copy, because takeFirst and sort change it while EsDiaFestivo still needs the loaded list
    // below.
    QStringList festivos = t->state<CatalogoInicio>().ListaFestivos;
    ASSERT_EQ(festivos.size(), 3);
    EXPECT_TRUE(festivos.takeFirst().isEmpty());
    // Sorts as text, which puts 06/01/2025 ahead of 25/12/2024 and makes the comparison
    // independent of the read order.
    festivos.sort();
    EXPECT_EQ(festivos, QStringList({"06/01/2025", "25/12/2024"}));
    // The match is on the exact text: 6/1/2025 is refused although 06/01/2025 is a holiday.
    const struct {
        const char *fecha;
        bool festivo;
    } casos[] = {{"25/12/2024", true}, {"06/01/2025", true}, {"24/12/2024", false}, {"6/1/2025", false}};
    for (const auto &c : casos)
        EXPECT_EQ(tpv::EsDiaFestivo(t.app(), QString::fromLatin1(c.fecha)), c.festivo) << c.fecha;
}

TEST_P(RapidosFestivosTest, AFailedHolidayReadLeavesNoHolidaySilently)
{
    db().execute(QStringLiteral("INSERT INTO festivos (Fecha) VALUES (?)"), {QDate(2024, 12, 25)});
    tpv::CargaFestivos(t.app());
    t->state<tpv::DataEnvironment>().Connection1().close();

    tpv::CargaFestivos(t.app());  // no message expected

    // The holiday loaded before is gone, and the second entry is blank instead of the 1/1/1973
    // that an empty table gives.
    EXPECT_EQ(t->state<CatalogoInicio>().ListaFestivos, QStringList({"", ""}));
    EXPECT_FALSE(tpv::EsDiaFestivo(t.app(), QStringLiteral("25/12/2024")));
}

TPV_ENGINE_TEST_SUITE(RapidosFestivosTest);

} // namespace
