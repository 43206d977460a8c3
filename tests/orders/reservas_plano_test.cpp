// The reservations the table plan marks: which holds a table at a moment,
// which begins within the hour, the outside service's completed, and the
// places that take reservations.
#include "orders/reservas_plano.h"

#include "backoffice/reservas.h"
#include "core/reservas_dia.h"

#include "startup/mesas_lugares_zonas.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

using namespace tpv;

ReservaPlano reserva(const char *n, const char *mesa, QTime hora, int minutos, const char *nombre)
{
    ReservaPlano r;
    r.nReserva = QString::fromLatin1(n);
    r.Mesa = QString::fromLatin1(mesa);
    r.Fecha = QDate(2024, 3, 5);
    r.Hora = hora;
    r.DuracionMin = minutos;
    r.NombreCliente = QString::fromUtf8(nombre);
    return r;
}

TEST(DameReservaMesaPlano, TheReservationHoldingTheMomentLabelsTheTable)
{
    const QList<ReservaPlano> lista{reserva("25", "12", QTime(21, 0), 90, "Ana Pérez"),
                                    reserva("30", "14", QTime(21, 0), 60, "Luis"),
                                    reserva("31", "14", QTime(21, 30), 60, "Eva"),
                                    reserva("40", "15", QTime(23, 30), 60, "Noche")};
    const auto en = [](int h, int m, int dia = 5) { return QDateTime(QDate(2024, 3, dia), QTime(h, m)); };
    const struct {
        const char *mesa;
        QDateTime momento;
        const char *texto;
    } casos[] = {
        {"12", en(22, 15), "25#Rsv.25 21:00->22:30 Ana Pérez"},
        {"12", en(21, 0), "25#Rsv.25 21:00->22:30 Ana Pérez"},   // from its start
        {"12", en(22, 30), "25#Rsv.25 21:00->22:30 Ana Pérez"},  // to its end, included
        {"12", en(22, 31), ""},
        {"12", en(20, 59), ""},
        {"12", en(22, 15, 6), ""},                                // another day
        {"13", en(22, 15), ""},
        {"14", en(21, 45), "31#Rsv.31 21:30->22:30 Eva"},         // both hold it: the last loaded
        {"15", en(0, 15, 6), "40#Rsv.40 23:30->00:30 Noche"},     // past midnight
    };
    for (const auto &c : casos)
        EXPECT_EQ(DameReservaMesaPlano(lista, QString::fromLatin1(c.mesa), c.momento), QString::fromUtf8(c.texto))
            << c.mesa << " " << c.momento.toString().toStdString();
}

TEST(ParteCodigoCelda, SplitsTheTableFromTheReservation)
{
    EXPECT_EQ(ParteCodigoCelda(QStringLiteral("12{345"), QStringLiteral("RESERVA")), QStringLiteral("345"));
    EXPECT_EQ(ParteCodigoCelda(QStringLiteral("12{345"), QStringLiteral("MESA")), QStringLiteral("12"));
    EXPECT_EQ(ParteCodigoCelda(QStringLiteral("12"), QStringLiteral("RESERVA")), QStringLiteral("12"));
    EXPECT_EQ(ParteCodigoCelda(QStringLiteral("12"), QStringLiteral("MESA")), QStringLiteral("12"));
}

// Place SAL (takes reservations) with tables 12 and 14, place EXT (its
// reservations belong to the outside service) with table 20; the clock at
// 5 March 2024 20:00.
class ReservasPlanoTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('SAL', 'Salón')"));
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre, reservasolopalvo) VALUES ('EXT', 'Patio', ?)"),
                     {false});
        for (const char *m : {"12", "14"})
            db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion) VALUES (?, 'SAL', ?)"),
                         {QString::fromLatin1(m), QStringLiteral("Mesa ") + QString::fromLatin1(m)});
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion) VALUES ('20', 'EXT', 'Mesa 20')"));
        CargaMesas(t.app());
        t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(20, 0)));
    }

    // A reservation stored as the reservation screens store it.
    void guarda(int n, const char *mesa, QDate fecha, QTime hora, int minutos, int status = 1, bool avisado = false,
                const char *cover = "0", const char *lugar = "SAL")
    {
        db().execute(QStringLiteral("INSERT INTO Reservas (nReserva, mesa, fecha, hora, DuracionMin, nombre, status, "
                                    "avisado, reserva_cover, lugar) VALUES (?, ?, ?, ?, ?, 'Ana', ?, ?, ?, ?)"),
                     {n, QString::fromLatin1(mesa), fecha, hora, minutos, status, avisado, QString::fromLatin1(cover),
                      QString::fromLatin1(lugar)});
    }

    QStringList numeros(const QList<ReservaPlano> &lista)
    {
        QStringList n;
        for (const ReservaPlano &r : lista)
            n << r.nReserva;
        return n;
    }
};

TEST_P(ReservasPlanoTest, TheReservationsAroundTheMomentAreLoadedAndMarkTheirTable)
{
    const QDate hoy(2024, 3, 5);
    guarda(25, "12", hoy, QTime(21, 0), 90);
    guarda(26, "14", hoy, QTime(21, 0), 90, 3);           // seated
    guarda(27, "14", hoy, QTime(21, 0), 90, 1, true);     // already notified
    guarda(28, "14", hoy.addDays(1), QTime(21, 0), 90);   // another day
    guarda(29, "14", hoy, QTime(18, 0), 60);              // long before the window
    // The server lists from fifteen minutes before the window (22:15 less
    // 200 minutes); the local database the whole day.
    const bool servidor = engine() == db::Engine::PostgreSQL;
    const auto segun = [&](QStringList servidorLista, QStringList local) { return servidor ? servidorLista : local; };
    const QList<ReservaPlano> lista = CargaReservasPlano(t.app(), QDateTime(hoy, QTime(22, 15)));
    EXPECT_EQ(numeros(lista), segun({QStringLiteral("25")}, {QStringLiteral("29"), QStringLiteral("25")}));
    EXPECT_EQ(DameReservaMesaPlano(lista, QStringLiteral("12"), QDateTime(hoy, QTime(22, 15))),
              QStringLiteral("25#Rsv.25 21:00->22:30 Ana"));
    guarda(32, "12", hoy, QTime(18, 39), 60);             // a minute before 18:55 less fifteen
    guarda(33, "14", hoy, QTime(18, 40), 60);             // the first minute the server lists
    EXPECT_EQ(numeros(CargaReservasPlano(t.app(), QDateTime(hoy, QTime(22, 15)))),
              segun({QStringLiteral("33"), QStringLiteral("25")},
                     {QStringLiteral("29"), QStringLiteral("32"), QStringLiteral("33"), QStringLiteral("25")}));

    // Shortly after midnight the window starts the day before, and the
    // moment's own day is loaded too.
    guarda(30, "12", hoy.addDays(1), QTime(0, 30), 60);
    guarda(31, "14", hoy, QTime(23, 0), 120);
    EXPECT_EQ(numeros(CargaReservasPlano(t.app(), QDateTime(hoy.addDays(1), QTime(0, 45)))),
              segun({QStringLiteral("31"), QStringLiteral("30"), QStringLiteral("28")},
                     {QStringLiteral("29"), QStringLiteral("32"), QStringLiteral("33"), QStringLiteral("25"),
                      QStringLiteral("31"), QStringLiteral("30"), QStringLiteral("28")}));
}

// The day's reservations waiting for the staff, as the sales screen, the
// reservation book and the table plan count them: the server from fifteen
// minutes before the hour (never into the day before), the local database
// the whole day; within the hour, the server from its start.
TEST_P(ReservasPlanoTest, TheReservationsNotNotifiedYetAreFoundByDialect)
{
    const QDate hoy(2024, 3, 5);
    guarda(1, "12", hoy, QTime(0, 5), 60);
    guarda(2, "12", hoy, QTime(12, 59), 60);
    guarda(3, "12", hoy, QTime(13, 0), 60);
    guarda(4, "12", hoy, QTime(13, 59), 60);
    guarda(5, "12", hoy, QTime(14, 0), 60);
    guarda(6, "14", hoy, QTime(19, 44), 60);
    guarda(7, "14", hoy, QTime(19, 45), 60, 0);
    guarda(8, "14", hoy, QTime(20, 30), 60, 1, true);   // already notified
    guarda(9, "14", hoy, QTime(20, 30), 60, 2);         // seated
    guarda(10, "14", hoy.addDays(1), QTime(20, 30), 60); // another day
    const bool servidor = engine() == db::Engine::PostgreSQL;
    const auto filas = [](db::Recordset rs) {
        QStringList n;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            n << rs.text(QStringLiteral("nReserva"));
        return n;
    };
    const QStringList todas{"1", "2", "3", "4", "5", "6", "7"};
    const struct {
        const char *hora;
        QStringList servidor;
    } sinAvisar[] = {
        {"20:00", {"7"}},
        {"13:10", {"2", "3", "4", "5", "6", "7"}},
        {"00:10", todas},  // not 23:55 of the day: that would hide the whole day
    };
    for (const auto &c : sinAvisar) {
        const QString hora = QString::fromLatin1(c.hora);
        EXPECT_EQ(filas(DameReservasSinAvisar(t.app(), hoy, hora)), servidor ? c.servidor : todas) << c.hora;
        EXPECT_EQ(filas(DameReservasSinAvisar2(t.app(), hoy, hora)), servidor ? c.servidor : todas) << c.hora;
    }
    EXPECT_EQ(filas(DameReservasSinAvisarEntreHoras(t.app(), hoy, QStringLiteral("14:00"), QStringLiteral("13:00"))),
              servidor ? QStringList({"3", "4"}) : QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(filas(DameReservasSinAvisarEntreHoras(t.app(), hoy, QStringLiteral("00:30"), QStringLiteral("23:30"))),
              servidor ? QStringList() : todas);
    EXPECT_TRUE(filas(DameReservasSinAvisar(t.app(), hoy.addDays(2), QStringLiteral("20:00"))).isEmpty());
}

TEST_P(ReservasPlanoTest, AReservationBeginningWithinTheHourIsAnnounced)
{
    const QDate hoy(2024, 3, 5);
    guarda(40, "12", hoy, QTime(21, 1), 60);     // 61 minutes on
    guarda(41, "14", hoy, QTime(20, 0), 60, 2);  // this very minute
    guarda(42, "20", hoy, QTime(20, 30), 60, 0); // not confirmed
    const QDateTime ahora = t->clock().now();
    EXPECT_EQ(DameReservaProximaMesa(t.app(), QStringLiteral("12"), ahora), QString());
    EXPECT_EQ(DameReservaProximaMesa(t.app(), QStringLiteral("14"), ahora), QStringLiteral("41#05/03/2024 20:00"));
    EXPECT_EQ(DameReservaProximaMesa(t.app(), QStringLiteral("20"), ahora), QString());
    guarda(43, "12", hoy, QTime(20, 45), 60);
    EXPECT_EQ(DameReservaProximaMesa(t.app(), QStringLiteral("12"), ahora), QStringLiteral("43#05/03/2024 20:45"));
    EXPECT_EQ(DameReservaProximaMesa(t.app(), QStringLiteral("no es mesa"), ahora), QString());
}

TEST_P(ReservasPlanoTest, TheOutsideServicesReservationsGetTheirPlaceLengthAndContinuation)
{
    const QDate hoy(2024, 3, 5);
    guarda(50, "12", hoy, QTime(13, 0), 120, 1, true, "C-1", "");
    guarda(51, "14", hoy, QTime(23, 0), 120, 1, false, "C-2", "");  // runs past midnight
    guarda(52, "99", hoy, QTime(13, 0), 60, 1, false, "C-3", "");   // a table not in the cache
    guarda(53, "14", hoy, QTime(13, 0), 60, 1, true, "0", "");      // not from the outside service
    guarda(54, "12", hoy.addDays(-1), QTime(13, 0), 60, 1, true, "C-4", "");  // past
    // Each completed row counts, the one whose table has no place too.
    EXPECT_EQ(CompletaReservasExternas(t.app(), t->clock().now()), 3);
    const auto fila = [&](int n) {
        db::Recordset rs = db().query(
            QStringLiteral("SELECT lugar, Duracion, FechaContinuacion, avisado FROM Reservas WHERE nReserva = ?"), {n});
        rs.moveFirst();
        return rs;
    };
    db::Recordset r = fila(50);
    EXPECT_EQ(r.text(QStringLiteral("lugar")), QStringLiteral("SAL"));
    EXPECT_EQ(r.value(QStringLiteral("Duracion")).toTime(), QTime(2, 0));
    EXPECT_EQ(r.value(QStringLiteral("FechaContinuacion")).toDateTime(), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    EXPECT_FALSE(r.yes(QStringLiteral("avisado")));
    EXPECT_EQ(fila(51).value(QStringLiteral("FechaContinuacion")).toDateTime(), QDateTime(hoy.addDays(1), QTime(1, 0)));
    EXPECT_EQ(fila(52).text(QStringLiteral("lugar")), QString());
    EXPECT_TRUE(fila(53).yes(QStringLiteral("avisado")));
    EXPECT_TRUE(fila(54).yes(QStringLiteral("avisado")));
    EXPECT_EQ(DameCodigoLugarMesa(t.app(), QStringLiteral("-1")), QStringLiteral("Sin"));
}

TEST_P(ReservasPlanoTest, OnlyThePlacesThatTakeReservationsOfferTheirTables)
{
    EXPECT_TRUE(EsMesaReservable(t.app(), QStringLiteral("12")));
    EXPECT_FALSE(EsMesaReservable(t.app(), QStringLiteral("20")));
    EXPECT_TRUE(EsMesaReservable(t.app(), QStringLiteral("77")));  // unknown: not refused
}

TEST_P(ReservasPlanoTest, ASeatedReservationLeavesTheLoadedOnes)
{
    const QDate hoy(2024, 3, 5);
    guarda(60, "12", hoy, QTime(20, 0), 60);
    EXPECT_EQ(SientaReserva(t.app(), 60), ResultadoSentar::Sentada);
    EXPECT_TRUE(CargaReservasPlano(t.app(), t->clock().now()).isEmpty());
    ASSERT_TRUE(LeeReserva(t.app(), 60).has_value());
    EXPECT_FALSE(LeeReserva(t.app(), 61).has_value());
}

TPV_ENGINE_TEST_SUITE(ReservasPlanoTest);

} // namespace
