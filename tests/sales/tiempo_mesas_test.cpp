// Time-charged lines recomputed from the clock, kept in step between the
// table's stored line and LineasTicket, and the timed-table check.
#include "orders/tiempo_mesas.h"

#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "sales/mete_linea.h"
#include "state/acciones_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "support/lineas_prueba.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The fixture opens this table, and both the stored line and its DefMesas row use the number as
// text.
const QString kMesaTiempoMesas = QStringLiteral("5");

// Holds one time-charged line twice, as a stored row and as LineasTicket[1], so that each test can
// check that the two copies agree after a recompute.
class TiempoMesasTest : public tpv::test::AppTest
{
protected:
    // The grid refresh is replaced by a counter, which lets a test see whether RecalculaMesa found
    // anything to change.
    void SetUp() override
    {
        AppTest::SetUp();
        venta().PonMesaActual(kMesaTiempoMesas);
        tpv::test::Ganchos<tpv::AccionesPantallaVentas>(t.app()).cargagrid2 = [this](tpv::App &) { ++refrescos; };
    }

    tpv::EstadoVenta &venta() { return t->state<tpv::EstadoVenta>(); }

    // The stored line starts on 5 March 2024, so day 5 is the same day and day 6 the one after.
    void reloj(int dia, int hora, int minuto) { t->clock().set(QDateTime(QDate(2024, 3, dia), QTime(hora, minuto))); }

    // A time-charged line stored for the open table and loaded as line 1.
    void lineaTiempo(const QString &inicio, double porMinuto)
    {
        tpv::LineaMesaNueva l =
            tpv::test::LineaDeMesa(kMesaTiempoMesas, QStringLiteral("BILLAR"), QStringLiteral("Billar"), 0, porMinuto);
        l.Caja = QStringLiteral("1");
        l.Fecha = QStringLiteral("05/03/24");
        l.Hora = inicio + QStringLiteral(":00");
        l.Grupo = QStringLiteral("0");
        l.TipoArticulo = QStringLiteral("J");
        // The number given by the store goes into the line in memory as text; it is the only link
        // between the two copies.
        const qint64 n = tpv::InsertaLineaMesa(t.app(), l);

        tpv::LineaTicket m;
        m.Nlinea = QString::number(n);
        m.TipoArticulo = QStringLiteral("J");
        m.Descripcion = QStringLiteral("Billar");
        // Punitario holds the rate per minute. Cantidad and Precio are left unset here, so the
        // values a test sees later come from the recompute.
        m.Punitario = porMinuto;
        // In memory the start is one text, date and time joined by a dash, while the stored row
        // has them in two fields with seconds added.
        m.FechaHora = QStringLiteral("05/03/2024-") + inicio;
        // Index 0 takes an empty line, which puts the real one at index 1 and makes 2 the next
        // free number.
        venta().SustituyeLineas({tpv::LineaTicket{}, m});
        venta().PonSiguienteLinea(2);
    }

    // Quantity and price as stored, found through the number held in memory, so it needs an Nlinea
    // that still names the row.
    std::pair<double, double> guardada()
    {
        const auto rs = tpv::DameLineaMesa(t.app(), kMesaTiempoMesas, venta().LineasTicket[1].Nlinea);
        return {rs.value(QStringLiteral("Cantidad")).toDouble(), rs.value(QStringLiteral("Precio")).toDouble()};
    }

    QString registro() { return t.dayLog(); }

    // The hours are QVariant so that a test can store a null as well as an empty text.
    void mesa(const QString &numero, const QVariant &hora, const QVariant &horaFin, bool abierta = true,
              bool avisado = false)
    {
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, MesaAbierta, Avisado, Hora, HoraFin) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {numero, abierta, avisado, hora, horaFin});
    }

    int refrescos = 0;
};

TEST_P(TiempoMesasTest, TheChargeGrowsByTheMinuteInTheStoreAndInMemory)
{
    // From 10:15 to 11:00 is 45 minutes, and 45 x 0,05 gives 2,25.
    lineaTiempo(QStringLiteral("10:15"), 0.05);

    reloj(5, 11, 0);
    tpv::RecalculaMesa(t.app());
    EXPECT_DOUBLE_EQ(venta().LineasTicket[1].Cantidad, 45);
    EXPECT_DOUBLE_EQ(venta().LineasTicket[1].Precio, 2.25);
    EXPECT_EQ(guardada(), std::make_pair(45.0, 2.25));
    EXPECT_EQ(refrescos, 1);

    tpv::RecalculaMesa(t.app());  // same minute: nothing changes
    EXPECT_EQ(refrescos, 1);

    reloj(5, 11, 1);
    tpv::RecalculaMesa(t.app());
    EXPECT_DOUBLE_EQ(venta().LineasTicket[1].Precio, 2.30);
    EXPECT_EQ(guardada(), std::make_pair(46.0, 2.30));
    EXPECT_EQ(refrescos, 2);
}

// From 23:50 to 00:10 is 10 + 10 = 20 minutes, charged at 0,10 as 2,00. A plain subtraction of the
// two times would go negative.
TEST_P(TiempoMesasTest, MinutesCountOnPastMidnightAndIgnoreTheDate)
{
    lineaTiempo(QStringLiteral("23:50"), 0.10);
    reloj(6, 0, 10);
    tpv::RecalculaMesa(t.app());
    EXPECT_DOUBLE_EQ(venta().LineasTicket[1].Cantidad, 20);
    EXPECT_EQ(guardada(), std::make_pair(20.0, 2.0));
}

// Two hours pass, but with a rate of zero the line is left alone and the grid is not refreshed.
TEST_P(TiempoMesasTest, AFreeLineKeepsItsQuantity)
{
    lineaTiempo(QStringLiteral("10:00"), 0);
    reloj(5, 12, 0);
    tpv::RecalculaMesa(t.app());
    EXPECT_DOUBLE_EQ(venta().LineasTicket[1].Cantidad, 0);
    EXPECT_EQ(refrescos, 0);
}

TEST_P(TiempoMesasTest, ALineThatCannotBeWrittenStaysAsItWasInMemory)
{
    lineaTiempo(QStringLiteral("10:00"), 0.05);
    reloj(5, 11, 0);

    // The store is written first: when that fails, the price in memory must stay at 0, or the
    // screen would show a charge the table does not have.
    venta().CambiaLinea(1, [&](auto &l) { l.Nlinea = QStringLiteral("x"); });  // the update fails
    tpv::RecalculaMesa(t.app());
    EXPECT_DOUBLE_EQ(venta().LineasTicket[1].Precio, 0);
    EXPECT_EQ(refrescos, 0);
    EXPECT_TRUE(registro().contains(QStringLiteral("error recalcula mesa ")));

    // A valid number that matches no row counts as a failed write too, although the statement
    // itself raises no error.
    venta().CambiaLinea(1, [&](auto &l) { l.Nlinea = QStringLiteral("987654"); });  // gone from the store
    tpv::RecalculaMesa(t.app());
    EXPECT_DOUBLE_EQ(venta().LineasTicket[1].Precio, 0);
    EXPECT_EQ(refrescos, 0);
}

TEST_P(TiempoMesasTest, ATableRunsOutOfTimeAtItsEndTime)
{
    struct Caso {
        const char *hora;
        const char *fin;
        int h, m;
        bool fuera;
    };
    // The end minute is already out of time: 11:59 is in, 12:00 is out. For 22:00 to 01:00 the
    // span crosses midnight, so 23:30 and 00:30 are in, while 01:00 and 21:00 are out.
    const Caso casos[] = {
        {"10:00", "12:00", 11, 59, false}, {"10:00", "12:00", 12, 0, true},  {"22:00", "01:00", 22, 0, false},
        {"22:00", "01:00", 23, 30, false}, {"22:00", "01:00", 0, 0, false},  {"22:00", "01:00", 0, 30, false},
        {"22:00", "01:00", 1, 0, true},    {"22:00", "01:00", 21, 0, true},
    };
    // These five tables stay in place for all the cases. The check gives one answer for all
    // tables, so each false case also proves that a missing end time, a warned table and a closed
    // one are passed over.
    mesa(QStringLiteral("1"), QStringLiteral("10:00"), QStringLiteral("SinHora"));
    mesa(QStringLiteral("2"), QStringLiteral("10:00"), QVariant());
    mesa(QStringLiteral("3"), QStringLiteral("08:00"), QStringLiteral("09:00"), true, true);   // warned
    mesa(QStringLiteral("4"), QStringLiteral("08:00"), QStringLiteral("09:00"), false, false); // closed
    mesa(QStringLiteral("7"), QString(), QString());
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.hora) + "-" + c.fin + " at " + std::to_string(c.h) + ":" + std::to_string(c.m));
        // Table 9 is written afresh for each case, so nothing carries over from the one before.
        db().execute(QStringLiteral("DELETE FROM DefMesas WHERE nMesa = '9'"));
        mesa(QStringLiteral("9"), QString::fromLatin1(c.hora), QString::fromLatin1(c.fin));
        reloj(5, c.h, c.m);
        EXPECT_EQ(tpv::ControlMesasTiempo(t.app()), c.fuera);
    }
}

TEST_P(TiempoMesasTest, TheFirstLineMarksTheTableOpenWithoutEndTime)
{
    // The row starts closed, warned and with an old end time, so each field checked below has to
    // be rewritten.
    mesa(kMesaTiempoMesas, QStringLiteral("08:00"), QStringLiteral("09:00"), false, true);
    reloj(5, 10, 20);
    tpv::PonerContadoresDeMesaAbierta(t.app());
    const auto rs = db().query(QStringLiteral("SELECT * FROM DefMesas WHERE nMesa = ?"), {kMesaTiempoMesas});
    EXPECT_TRUE(rs.yes(QStringLiteral("MesaAbierta")));
    EXPECT_FALSE(rs.yes(QStringLiteral("Avisado")));
    EXPECT_EQ(rs.text(QStringLiteral("Hora")), QStringLiteral("10:20"));
    EXPECT_EQ(rs.text(QStringLiteral("HoraFin")), QStringLiteral("SinHora"));
    // At 10:20 the old end of 09:00 would be past; the answer is false only because the end time
    // was replaced.
    EXPECT_FALSE(tpv::ControlMesasTiempo(t.app()));
}

TEST(TiempoMesas, TimeTextsAndElapsedMinutes)
{
    EXPECT_EQ(tpv::sacahora(QStringLiteral("05/03/2024-10:15")), QStringLiteral("10:15"));
    EXPECT_EQ(tpv::sacahora(QStringLiteral(" 10:15 ")), QStringLiteral("10:15"));
    EXPECT_EQ(tpv::HoraMinutos(QStringLiteral("9:05:30")), QTime(9, 5));
    EXPECT_FALSE(tpv::HoraMinutos(QStringLiteral("SinHora")));
    EXPECT_FALSE(tpv::HoraMinutos(QStringLiteral("25:00")));
    // 60 minutes to midnight plus 30 after it make 90. Equal times count as 0, not as a full day.
    EXPECT_EQ(tpv::MinutosTranscurridos(QTime(23, 0), QTime(0, 30)), 90);
    EXPECT_EQ(tpv::MinutosTranscurridos(QTime(10, 0), QTime(10, 0)), 0);
}

TPV_ENGINE_TEST_SUITE(TiempoMesasTest);

} // namespace
