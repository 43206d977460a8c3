// Multi-use vouchers: spending units (at most once, also across tills),
// which voucher covers a line, creation with its row number, and two tills
// using and retiring one card at once.

#include "customers/bonos.h"
#include "customers/bonos_fixture.h"

#include "core/venta_abierta.h"
#include "state/linea_ticket.h"
#include "state/parametros_cobro.h"
#include "support/lineas_prueba.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <chrono>
#include <latch>
#include <optional>
#include <thread>

namespace tpv {
namespace {

// These tests act on vouchers through the customer functions and then read the Bonos and
// HistoricoBonos rows back, so a result is checked in what was stored as well as in what a call
// returned. bono() puts a voucher in place with a chosen number of units already used, and
// numero() and historico() read the counts afterwards. The expected dates and expiries rest on the
// test till's clock standing at 5 March 2024, 10:00. The concurrent test adds a second till on the
// same database and lets both act on one card from separate threads.
class BonosTest : public test::BonosAppTest
{
protected:
    // `codigo` is a family code when `familia` is true and an article code otherwise. `numero` is
    // the units already used out of `max`, not the units left. Without a `caduca` the voucher has
    // no expiry.
    qint64 bono(const QString &tarjeta, const QString &codigo, bool familia, double numero, double max,
                QDate emitido = QDate(2024, 1, 1), QDate caduca = QDate())
    {
        Bono b;
        b.CodigoTarjeta = tarjeta;
        b.Nombre = QStringLiteral("Bono ") + codigo;
        b.CodArticuloBono = codigo;
        b.BonoFamilia = familia;
        return grabaBono(b, numero, max, emitido, caduca);
    }
    double numero(qint64 id)
    {
        return db().query(QStringLiteral("SELECT Numero FROM Bonos WHERE Id = ?"), {id}).number(QStringLiteral("Numero"));
    }
    // Counts the uses of every voucher, so a test that makes several compares with a count taken
    // beforehand.
    qlonglong historico() { return db().query(QStringLiteral("SELECT COUNT(*) AS n FROM HistoricoBonos")).integer(QStringLiteral("n")); }
};

TEST_P(BonosTest, AUseFitsUpToTheMaximumAndIsRecordedOnce)
{
    struct Caso {
        double numero, cantidad;
        bool usa;
        double despues;
    };
    // The maximum is 10 and may be reached but not passed: 8 + 2 = 10 is taken, 8 + 3 = 11 is
    // refused whole and leaves 8, and a full voucher refuses even one unit.
    const Caso casos[] = {{8, 2, true, 10}, {8, 3, false, 8}, {0, 1, true, 1}, {10, 1, false, 10}};
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(n);
        // Each case has a card of its own, T0 to T3, so no earlier voucher can affect it.
        const qint64 id = bono(QStringLiteral("T%1").arg(n++), QStringLiteral("C1"), false, c.numero, 10);
        const qlonglong antes = historico();
        EXPECT_EQ(UsaBono(t.app(), id, c.cantidad, UsoBono{QStringLiteral("C1"), QStringLiteral("Tarjeta")}), c.usa);
        EXPECT_EQ(numero(id), c.despues);
        EXPECT_EQ(historico(), antes + (c.usa ? 1 : 0));
    }
    // The lowest Id is the use made by the first case, hence the quantity of 2 below. The
    // description comes from the article table, and the card is the one named in UsoBono, not the
    // voucher's own T0.
    db::Recordset h = db().query(QStringLiteral("SELECT * FROM HistoricoBonos ORDER BY Id"));
    EXPECT_EQ(h.text(QStringLiteral("ArticuloBono")), QStringLiteral("Cortado"));
    EXPECT_EQ(h.text(QStringLiteral("CodArticuloBono")), QStringLiteral("C1"));
    EXPECT_EQ(h.number(QStringLiteral("Cantidad")), 2);
    EXPECT_EQ(h.text(QStringLiteral("CodigoTarjeta")), QStringLiteral("Tarjeta"));
    // The use gave only an article and a card; a single blank and a fixed remark stand for the
    // rest.
    EXPECT_EQ(h.text(QStringLiteral("Documento")), QStringLiteral(" "));
    EXPECT_EQ(h.text(QStringLiteral("Observaciones")), QStringLiteral("Sin Observaciones"));
    EXPECT_EQ(h.text(QStringLiteral("Fecha")), QStringLiteral("05/03/24"));
    EXPECT_EQ(h.text(QStringLiteral("Hora")), QStringLiteral("10:00"));
    EXPECT_EQ(h.text(QStringLiteral("Operador")), QStringLiteral("7"));
    EXPECT_EQ(h.text(QStringLiteral("NombreOperador")), QStringLiteral("ANA"));
}

TEST_P(BonosTest, TwoTillsCannotBothSpendTheLastUnits)
{
    const qint64 id = bono(QStringLiteral("V1"), QStringLiteral("C1"), false, 8, 10);
    // A second till with its own state on the same database.
    test::TestApp otra(connectionString());
    // Both tills see room for two units; both try to take them.
    ASSERT_TRUE(ExisteBono(t.app(), QStringLiteral("V1")).first().CabeCantidad(2));
    ASSERT_TRUE(ExisteBono(otra.app(), QStringLiteral("V1")).first().CabeCantidad(2));
    EXPECT_TRUE(UsaBono(otra.app(), id, 2, UsoBono{QStringLiteral("C1"), QStringLiteral("Tarjeta")}));
    // This till's look-up showed 8 used, but the other till has since made it 10. The refusal has
    // to come from the stored count, because the earlier reading still promised room.
    EXPECT_FALSE(UsaBono(t.app(), id, 2, UsoBono{QStringLiteral("C1"), QStringLiteral("Tarjeta")}));
    EXPECT_EQ(numero(id), 10);
    EXPECT_EQ(historico(), 1);
}

TEST_P(BonosTest, TheFirstFittingVoucherOfTheCardTakesTheLine)
{
    // Expired on 4 March, one day before the till's date. The next voucher has 9 of 10 used and
    // cannot take 2 more; the third, for the whole family, can. The last would fit too, but was
    // both issued and stored later.
    const qint64 caducado = bono(QStringLiteral("V1"), QStringLiteral("C1"), false, 0, 10, QDate(2023, 1, 1), QDate(2024, 3, 4));
    const qint64 lleno = bono(QStringLiteral("V1"), QStringLiteral("F1"), true, 9, 10, QDate(2023, 6, 1));
    const qint64 familia = bono(QStringLiteral("V1"), QStringLiteral("F1"), true, 0, 5, QDate(2023, 7, 1));
    const qint64 despues = bono(QStringLiteral("V1"), QStringLiteral("C2"), false, 0, 50, QDate(2023, 8, 1));
    LineaTicket l = test::LineaTicketDe(QStringLiteral("C2"), QStringLiteral("Solo"), 2, 0, 2.4);
    ASSERT_TRUE(AplicaBonoLinea(t.app(), QStringLiteral("V1"), l));
    // A paid line keeps its quantity, drops to price 0 and is marked by the prefix on its
    // description.
    EXPECT_EQ(l.Descripcion, QStringLiteral(".Bono Solo"));
    EXPECT_EQ(l.Precio, 0);
    EXPECT_EQ(l.Cantidad, 2);
    EXPECT_EQ(numero(familia), 2);
    EXPECT_EQ(numero(lleno), 9);
    EXPECT_EQ(numero(caducado), 0);
    EXPECT_EQ(numero(despues), 0);

    // Still valid on its expiry day; an article voucher needs its exact code.
    const qint64 hoy = bono(QStringLiteral("V2"), QStringLiteral("C1"), false, 0, 3, QDate(2024, 1, 1), QDate(2024, 3, 5));
    LineaTicket c;
    // Differs from the voucher's code in case alone, so a comparison that ignores case would
    // wrongly accept it.
    c.Codigo = QStringLiteral("c1");
    c.Cantidad = 1;
    EXPECT_FALSE(AplicaBonoLinea(t.app(), QStringLiteral("V2"), c));
    c.Codigo = QStringLiteral("C1");
    EXPECT_TRUE(AplicaBonoLinea(t.app(), QStringLiteral("V2"), c));
    EXPECT_EQ(numero(hoy), 1);
    // No voucher of the card covers it: nothing changes.
    LineaTicket n = test::LineaTicketDe(QStringLiteral("T1"), QStringLiteral("Tostada"), 1, 0, 3);
    // T1 belongs to family F2, while the card's vouchers are for C1, C2 and family F1.
    EXPECT_FALSE(AplicaBonoLinea(t.app(), QStringLiteral("V1"), n));
    EXPECT_EQ(n.Descripcion, QStringLiteral("Tostada"));
    EXPECT_EQ(n.Precio, 3);
}

TEST_P(BonosTest, ALineWorthTheBottlePointsTakesOneUnitMoreBeforeTheVoucher)
{
    t.app().state<ParametrosCobro>().BonoBotMax = 5;
    struct Caso {
        qint32 puntos;
        double numero;
        bool usa;
        double cantidad, despues;
    };
    // Quantity 2: at 5 points it becomes 3, which needs room for 3 units.
    const Caso casos[] = {{4, 8, true, 2, 10}, {5, 7, true, 3, 10}, {5, 8, false, 3, 8}, {9, 0, true, 3, 3}};
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(n);
        const QString tarjeta = QStringLiteral("P%1").arg(n++);
        const qint64 id = bono(tarjeta, QStringLiteral("C1"), false, c.numero, 10);
        LineaTicket l = test::LineaTicketDe(QStringLiteral("C1"), QStringLiteral("Cortado"), 2, 1.2, 2.4);
        l.Puntos = c.puntos;
        EXPECT_EQ(AplicaBonoLinea(t.app(), tarjeta, l), c.usa);
        // The added unit stays on the line even when the voucher is refused: in the third case 8 +
        // 3 = 11 passes the maximum, so the line ends with 3 units at its old price. Nine points
        // still add just one unit.
        EXPECT_EQ(l.Cantidad, c.cantidad);
        EXPECT_EQ(l.Precio, c.usa ? 0 : 2.4);
        EXPECT_EQ(numero(id), c.despues);
    }
}

TEST_P(BonosTest, NewVouchersTakeTheLowestFreeRowNumberAndRetiringFreesIt)
{
    bono(QStringLiteral("A"), QStringLiteral("C1"), false, 0, 5);
    bono(QStringLiteral("B"), QStringLiteral("C1"), false, 0, 5);
    EXPECT_EQ(SiguienteNumeroBono(t.app()), QStringLiteral("3"));
    // Retiring puts the mark before the card code and writes the reason into Observaciones. That
    // field held the row number, so A's number 1 becomes free while B keeps 2.
    RetiraBonos(t.app(), QStringLiteral("A"), u'*', QStringLiteral("Caducado"));
    EXPECT_TRUE(ExisteBono(t.app(), QStringLiteral("A")).isEmpty());
    ASSERT_EQ(ExisteBono(t.app(), QStringLiteral("*A")).size(), 1);
    EXPECT_EQ(ExisteBono(t.app(), QStringLiteral("*A")).first().Observaciones, QStringLiteral("Caducado"));
    EXPECT_EQ(SiguienteNumeroBono(t.app()), QStringLiteral("1"));
    Bono b;
    b.CodigoTarjeta = QStringLiteral("A");
    b.MaxBono = 10;
    // Only the card and the maximum are given; the issue date, the row number and customer "0" are
    // filled in without the caller.
    GrabaBono(t.app(), b);
    const Bono leido = ExisteBono(t.app(), QStringLiteral("A")).first();
    EXPECT_EQ(leido.Observaciones, QStringLiteral("1"));
    EXPECT_EQ(leido.Numero, 0);
    EXPECT_EQ(leido.MaxBono, 10);
    EXPECT_EQ(leido.FechaExpedicion, QDate(2024, 3, 5));
    EXPECT_FALSE(leido.Caduca);
    EXPECT_EQ(leido.CodigoCliente, QStringLiteral("0"));
}

// Two tills on one card at once, the second started later each time: a use
// of the voucher against its retirement (carried into a new voucher or
// cancelled), two retirements, two new vouchers under one code. One wins;
// the units are never spent twice and a retired voucher takes no use.
TEST_P(BonosTest, TwoTillsOnOneCardAtOnceOneWinsAndNoUnitCountsTwice)
{
    if (!isServer())
        GTEST_SKIP() << "one till alone writes the desktop database";
    enum class Accion { Usa, Reutiliza, Anula, Crea };
    struct Caso {
        Accion primera, segunda;
        const char *que;
    };
    const Caso casos[] = {
        {Accion::Usa, Accion::Reutiliza, "usa / reutiliza"}, {Accion::Reutiliza, Accion::Usa, "reutiliza / usa"},
        {Accion::Usa, Accion::Anula, "usa / anula"},         {Accion::Anula, Accion::Usa, "anula / usa"},
        {Accion::Reutiliza, Accion::Anula, "reutiliza / anula"}, {Accion::Crea, Accion::Crea, "crea / crea"},
    };
    test::TestApp otra(connectionString());
    otra->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("7"));
    // The explicit return type matters: without it the lambda would deduce a plain App and try to
    // copy the till.
    const auto caja = [&](int i) -> App & { return i == 0 ? t.app() : otra.app(); };
    int vuelta = 0;
    for (const Caso &caso : casos)
        for (const int retraso : {0, 10, 40, 80}) {
            const std::string que = std::string(caso.que) + " +" + std::to_string(retraso) + "ms";
            // A new card for each pairing and delay keeps the vouchers of earlier rounds out of
            // the look-ups.
            const QString tarjeta = QStringLiteral("R%1").arg(++vuelta);
            const bool hay = caso.primera != Accion::Crea;
            qint64 id = 0;
            Bono leido;
            if (hay) {
                id = bono(tarjeta, QStringLiteral("C1"), false, 5, 10);
                // Read once, before the threads start, so a retirement works from 5 used units. If
                // a use gets in first, that reading is out of date and the retirement has to lose.
                leido = ExisteBono(t.app(), tarjeta).first();
            }
            const qlonglong usos = historico();
            const auto actua = [&](App &app, Accion a) {
                Bono nuevo;
                nuevo.CodigoTarjeta = tarjeta;
                nuevo.CodArticuloBono = QStringLiteral("C1");
                nuevo.MaxBono = 4;
                switch (a) {
                case Accion::Usa: return UsaBono(app, id, 2, UsoBono{QStringLiteral("C1"), QStringLiteral("Tarjeta")});
                case Accion::Reutiliza:
                    // The unused units move to the new voucher: 10 - 5 = 5 left, plus its own 4,
                    // gives 9.
                    nuevo.MaxBono = 4 + leido.Restante();
                    return GrabaBonoRetirando(app, nuevo, RetiradaBono{leido, u'+', QStringLiteral("Reutilizado")});
                case Accion::Anula:
                    return GrabaBonoRetirando(app, nuevo, RetiradaBono{leido, u'*', QStringLiteral("Anulado")});
                case Accion::Crea: return GrabaBonoRetirando(app, nuevo, std::nullopt);
                }
                return false;
            };
            // Each thread writes only its own element and the results are read after both joins,
            // so no lock is needed.
            bool gana[2] = {false, false};
            std::string error[2];
            std::latch salida(2);
            const auto till = [&](int i, Accion a, int espera) {
                // Both threads wait here until the other is running, so the delay counts from a
                // common start and not from thread creation.
                salida.arrive_and_wait();
                std::this_thread::sleep_for(std::chrono::milliseconds(espera));
                // An exception that left the thread function would end the whole test program, so
                // its text is kept and checked after the joins.
                try {
                    gana[i] = actua(caja(i), a);
                } catch (const std::exception &e) {
                    error[i] = e.what();
                }
            };
            std::thread t1(till, 0, caso.primera, 0);
            std::thread t2(till, 1, caso.segunda, retraso);
            // Both joins come before the first ASSERT, which returns from the test on failure;
            // destroying a thread that is still joinable would terminate the program.
            t1.join();
            t2.join();
            ASSERT_TRUE(error[0].empty() && error[1].empty()) << que << " " << error[0] << error[1];
            EXPECT_NE(gana[0], gana[1]) << que;

            // One live voucher under the code at most; the old one, when
            // retired, kept the units it had.
            const QList<Bono> vivos = ExisteBono(t.app(), tarjeta);
            const Accion acciones[2] = {caso.primera, caso.segunda};
            // Reading one flag is enough because exactly one till is expected to have won.
            const Accion ganadora = gana[0] ? acciones[0] : acciones[1];
            switch (ganadora) {
            case Accion::Usa:
                ASSERT_EQ(vivos.size(), 1) << que;
                EXPECT_EQ(vivos.first().Id, id) << que;
                // 5 used plus the 2 of the single successful use.
                EXPECT_EQ(numero(id), 7) << que;
                EXPECT_EQ(historico(), usos + 1) << que;
                break;
            case Accion::Reutiliza:
            case Accion::Anula:
                ASSERT_EQ(vivos.size(), 1) << que;
                EXPECT_NE(vivos.first().Id, id) << que;
                EXPECT_EQ(vivos.first().Numero, 0) << que;
                EXPECT_EQ(vivos.first().MaxBono, ganadora == Accion::Reutiliza ? 9 : 4) << que;
                // Looked up by Id because retirement changed the card code. The count still at 5
                // shows that the losing use left nothing behind.
                EXPECT_EQ(numero(id), 5) << que;
                EXPECT_EQ(historico(), usos) << que;
                break;
            case Accion::Crea:
                EXPECT_EQ(vivos.size(), 1) << que;
                break;
            }
        }
}

// TEST_P only defines the cases; they need this line to be given the engines they run on.
TPV_ENGINE_TEST_SUITE(BonosTest);

} // namespace
} // namespace tpv
