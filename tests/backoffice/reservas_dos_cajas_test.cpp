// Two tills acting on one reservation at once, on the server: a
// cancellation, a save from the book (its prepayment lowered or its table
// moved) and a seating, each pair in both orders with the second till's
// start delayed. One wins, the other changes nothing and pays nothing back,
// and the money adds up: what was taken is paid back once, by the method
// that took it, each till's X holds its own cash refunds.
#include "backoffice/reservas.h"
#include "closing/informe_x.h"
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "core/venta_abierta.h"
#include "startup/formas_pago_iva.h"
#include "startup/mesas_lugares_zonas.h"
#include "startup/parametros_globales.h"
#include "state/ajustes_caja.h"
#include "support/till_test.h"

#include <array>
#include <chrono>
#include <latch>
#include <memory>
#include <thread>

namespace tpv {
namespace {

enum class Accion { Cancela, BajaACero, BajaACinco, Sienta, Mueve };

const char *nombre(Accion a)
{
    switch (a) {
    case Accion::Cancela: return "cancela";
    case Accion::BajaACero: return "baja a 0";
    case Accion::BajaACinco: return "baja a 5";
    case Accion::Sienta: return "sienta";
    case Accion::Mueve: return "mueve";
    }
    return "";
}

// What one till's key did: whether it changed the reservation, and the
// refunds it hands over (to the drawer or to the card terminal).
struct Hecho {
    bool gana = false;
    QList<DevolucionPrepago> devoluciones;
    QString error;
};

class ReservasDosCajasTest : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        if (!isServer())
            GTEST_SKIP() << "one till alone writes the desktop database";
        loadSaleState();
        CargaMesas(t.app());
        t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
        otra = std::make_unique<test::TestApp>(connectionString());
        App &a = otra->app();
        LeerparametrosGlobales(a);
        CargaFormasCobro(a);
        CargaMesas(a);
        a.state<AjustesCaja>().CajaDefecto = QStringLiteral("2");
        a.state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    }

    db::Connection &c() { return t->state<DataEnvironment>().Connection1().session(); }

    App &caja(int i) { return i == 0 ? t.app() : otra->app(); }

    // A pending reservation of table 2 on its own day, holding `prepago`
    // taken by `forma`; table 2 closed and empty.
    Reserva reserva(int vuelta, Centimos prepago, const char *forma)
    {
        VaciaMesa(t.app(), QStringLiteral("2"));
        c().execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ?, Reserva = '' WHERE nMesa IN ('2', '3')"), {false});
        Reserva r;
        r.Fecha = QDate(2024, 3, 5).addDays(vuelta);
        r.Hora = QTime(21, 0);
        r.DuracionMin = 60;
        r.NombreCliente = QStringLiteral("Eva");
        r.Mesa = QStringLiteral("2");
        r.Prepago = prepago;
        const PrepagoTomado tomado{QString::fromLatin1(forma), prepago};
        EXPECT_EQ(GrabaReserva(t.app(), r, true, true, nullptr, &tomado), ResultadoGrabaReserva::Grabada);
        return *LeeReserva(t.app(), r.nReserva);
    }

    // The key of `a` on till `i`, from the reservation as its screen read it.
    static Hecho actua(App &app, Accion a, Reserva mostrada)
    {
        Hecho h;
        try {
            switch (a) {
            case Accion::Cancela:
                CancelaReserva(app, mostrada.nReserva, QStringLiteral("No vienen"), true, &h.devoluciones, &h.gana,
                               mostrada.Status);
                break;
            case Accion::BajaACero:
            case Accion::BajaACinco:
            case Accion::Mueve: {
                if (a == Accion::Mueve)
                    mostrada.Mesa = QStringLiteral("3");
                else
                    mostrada.Prepago = a == Accion::BajaACero ? 0 : 500;
                h.gana = GrabaReserva(app, mostrada, true, true, nullptr, nullptr, &h.devoluciones)
                         == ResultadoGrabaReserva::Grabada;
                break;
            }
            case Accion::Sienta:
                h.gana = SientaReserva(app, mostrada.nReserva, mostrada.Status, mostrada.Mesa) == ResultadoSentar::Sentada;
                break;
            }
        } catch (const std::exception &e) {
            h.error = QString::fromUtf8(e.what());
        }
        return h;
    }

    Centimos suma(const QString &sql, const QVariantList &p)
    {
        return c().query(sql, p).integer(QStringLiteral("s"));
    }

    std::unique_ptr<test::TestApp> otra;
};

TEST_P(ReservasDosCajasTest, OneReservationTwoKeysAtOnceOneWinsAndTheMoneyAddsUp)
{
    struct Caso {
        Accion primera, segunda;
        const char *forma;
        Centimos prepago;
    };
    const Caso casos[] = {
        {Accion::Cancela, Accion::BajaACero, "CON", 1500}, {Accion::BajaACero, Accion::Cancela, "CON", 1500},
        {Accion::Cancela, Accion::BajaACinco, "CON", 1500}, {Accion::BajaACinco, Accion::Cancela, "CON", 1500},
        {Accion::Cancela, Accion::BajaACero, "TAR", 2000}, {Accion::BajaACero, Accion::Cancela, "TAR", 2000},
        {Accion::Sienta, Accion::Mueve, "CON", 1000},      {Accion::Mueve, Accion::Sienta, "CON", 1000},
        {Accion::Sienta, Accion::Cancela, "CON", 1000},    {Accion::Cancela, Accion::Sienta, "CON", 1000},
        {Accion::Sienta, Accion::BajaACero, "CON", 1000},  {Accion::Mueve, Accion::Cancela, "TAR", 1000},
    };
    int vuelta = 0;
    for (const Caso &caso : casos)
        for (const int retraso : {0, 10, 40, 80}) {
            const std::string que = std::string(nombre(caso.primera)) + " / " + nombre(caso.segunda) + " "
                                    + caso.forma + " +" + std::to_string(retraso) + "ms";
            const Reserva antes = reserva(++vuelta, caso.prepago, caso.forma);
            const auto x = [&](int i) { return CalculaModeloX(caja(i), QString::number(i + 1)); };
            const Centimos salidas[2] = {x(0).Salidas, x(1).Salidas};

            std::array<Hecho, 2> hecho;
            std::latch salida(2);
            std::thread t1([&] {
                salida.arrive_and_wait();
                hecho[0] = actua(caja(0), caso.primera, antes);
            });
            std::thread t2([&] {
                salida.arrive_and_wait();
                std::this_thread::sleep_for(std::chrono::milliseconds(retraso));
                hecho[1] = actua(caja(1), caso.segunda, antes);
            });
            t1.join();
            t2.join();
            ASSERT_TRUE(hecho[0].error.isEmpty() && hecho[1].error.isEmpty())
                << que << " " << hecho[0].error.toStdString() << hecho[1].error.toStdString();

            const Reserva despues = *LeeReserva(t.app(), antes.nReserva);
            const Accion acciones[2] = {caso.primera, caso.segunda};
            const auto gano = [&](Accion a) {
                for (int i = 0; i < 2; ++i)
                    if (acciones[i] == a && hecho[i].gana)
                        return true;
                return false;
            };
            // The refunds handed over are the refund rows, once each, by the
            // method that took the money; never more than was taken.
            Centimos entregado = 0;
            for (int i = 0; i < 2; ++i)
                for (const DevolucionPrepago &d : hecho[i].devoluciones) {
                    EXPECT_EQ(d.Forma, QString::fromLatin1(caso.forma)) << que;
                    entregado += d.Importe;
                }
            const Centimos devuelto = suma(QStringLiteral("SELECT COALESCE(SUM(Importe), 0) AS s FROM PrepagosReserva "
                                                          "WHERE NReserva = ? AND Tipo = 'DEVOLUCION'"),
                                           {antes.nReserva});
            EXPECT_EQ(entregado, devuelto) << que;
            EXPECT_EQ(devuelto + PrepagoRetenido(t.app(), antes.nReserva), caso.prepago) << que;
            // Each till's X holds the cash it paid back, as its rows say.
            for (int i = 0; i < 2; ++i) {
                const Centimos enCaja =
                    suma(QStringLiteral("SELECT COALESCE(SUM(Importe), 0) AS s FROM PrepagosReserva WHERE NReserva = ? "
                                        "AND Tipo = 'DEVOLUCION' AND FormaPago = 'CON' AND Caja = ?"),
                         {antes.nReserva, QString::number(i + 1)});
                EXPECT_EQ(x(i).Salidas - salidas[i], enCaja) << que << " caja " << i + 1;
            }

            if (gano(Accion::Cancela)) {
                EXPECT_EQ(despues.Status, kReservaCancelada) << que;
                EXPECT_EQ(PrepagoRetenido(t.app(), antes.nReserva), 0) << que;
                EXPECT_FALSE(gano(Accion::Sienta)) << que;
            }
            if (gano(Accion::Sienta)) {
                // Seated at the table the screen showed, and the record says so.
                EXPECT_EQ(despues.Status, kReservaSentada) << que;
                EXPECT_EQ(despues.Mesa.trimmed(), QStringLiteral("2")) << que;
                const db::Recordset mesa =
                    c().query(QStringLiteral("SELECT MesaAbierta, Reserva FROM DefMesas WHERE nMesa = '2'"));
                EXPECT_TRUE(mesa.value(QStringLiteral("MesaAbierta")).toBool()) << que;
                EXPECT_EQ(mesa.text(QStringLiteral("Reserva")).trimmed(), QString::number(antes.nReserva)) << que;
                // A save after the seating changed nothing; one before it
                // paid back what it lowered.
                EXPECT_FALSE(gano(Accion::Mueve)) << que;
                EXPECT_EQ(PrepagoRetenido(t.app(), antes.nReserva), gano(Accion::BajaACero) ? 0 : caso.prepago) << que;
            } else {
                EXPECT_FALSE(c().query(QStringLiteral("SELECT MesaAbierta FROM DefMesas WHERE nMesa = '2'"))
                                 .value(QStringLiteral("MesaAbierta"))
                                 .toBool())
                    << que;
            }
            if (gano(Accion::Mueve) && !gano(Accion::Cancela)) {
                EXPECT_EQ(despues.Mesa.trimmed(), QStringLiteral("3")) << que;
            }
            EXPECT_TRUE(hecho[0].gana || hecho[1].gana) << que;
        }
}

TPV_ENGINE_TEST_SUITE(ReservasDosCajasTest);

} // namespace
} // namespace tpv
