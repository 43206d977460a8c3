/*
 * Checks the open-table functions against stored tables and lines, and against ticket lines held
 * only in memory. The fixture seeds two service places and swaps the grid load for a counter, so a
 * test can tell a reload from a check that left memory alone. Tests that compare both sides first
 * create the table with mesa(), then store lines as another till would, and set the memory side
 * through EstadoVenta. In memory, slot 0 is a blank entry and real lines start at index 1. The
 * plain tests at the end build their own TestApp and work on its state alone.
 */
#include "orders/mesa_abierta.h"

#include "core/lineas_mesa.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/ajustes_caja.h"
#include "state/parametros_filas_creadas.h"
#include "support/lineas_prueba.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

using tpv::EstadoVenta;
using tpv::LineaTicket;
using tpv::test::TestApp;

const QString kMesa = QStringLiteral("12");

LineaTicket lineaEnMemoria(double precio, const char *lugar = "0", bool cocina = false)
{
    LineaTicket l;
    l.Precio = precio;
    l.Lugarpreparacion = QString::fromLatin1(lugar);
    l.Cocina = cocina;
    return l;
}

class EstadoMesaAbiertaTest : public tpv::test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('L1', 'Salón')"));
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('000', 'Pedidos')"));
        // A rise in cargas stands for one grid load. Each test gets a new fixture object, so the
        // count starts at 0.
        tpv::test::Ganchos<tpv::AccionesPantallaVentas>(t.app()).Cargagrid = [this](tpv::App &) { ++cargas; };
        // The occupancy test relies on this: table "1" is the counter, and with a single cover it
        // is left out of the count.
        t->state<tpv::AjustesCaja>().MesaDefecto = QStringLiteral("1");
    }

    // The name must be numeric, since Codigo is taken from n.toInt(). The default place L1 exists
    // from SetUp; passing an undefined one gives a table without a service place.
    void mesa(const QString &n, int comensales, bool abierta = true, const char *lugar = "L1")
    {
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Comensales) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {n, QString::fromLatin1(lugar), n.toInt(), QStringLiteral("Mesa ") + n, abierta, comensales});
        tpv::AseguraTablaLineasMesa(t.app(), n);
    }

    // A line stored by another till.
    void lineaEnBase(double precio)
    {
        // The line goes to kMesa whatever table the test is about, so tests call mesa(kMesa, ...)
        // beforehand.
        tpv::LineaMesaNueva l = tpv::test::LineaDeCajaUno(kMesa, QStringLiteral("C1"), QStringLiteral("Caña"), 1, precio);
        l.CodigoFamilia = QStringLiteral("F1");
        l.IvaArticulo = 10;
        l.LugarPreparacion = QStringLiteral("0");
        tpv::InsertaLineaMesa(t.app(), l);
    }

    EstadoVenta &venta() { return t->state<EstadoVenta>(); }

    int cargas = 0;
};

TEST_P(EstadoMesaAbiertaTest, TavaciaMesaReloadsWhenAnotherTillChangedTheTable)
{
    mesa(kMesa, 2);
    QString m = kMesa;
    // No stored line: empty, even with lines still in memory.
    venta().SustituyeLineas({LineaTicket{}, lineaEnMemoria(9.5)});
    // The stored lines decide, not the 9.50 in memory, and finding none does not trigger a load.
    EXPECT_TRUE(tpv::TavaciaMesa(t.app(), m));
    EXPECT_EQ(cargas, 0);

    lineaEnBase(4);
    lineaEnBase(6);  // 10.00 stored against 9.50 in memory
    EXPECT_FALSE(tpv::TavaciaMesa(t.app(), m));
    EXPECT_EQ(cargas, 1);
    // The blank slot 0 plus the two stored lines make 3, which puts the last line at index 2.
    ASSERT_EQ(venta().LineasTicket.size(), 3);
    EXPECT_EQ(t->state<tpv::EstadoPantallaVentas>().LineaActual, 2);

    // In step now: no second reload.
    EXPECT_FALSE(tpv::TavaciaMesa(t.app(), m));
    EXPECT_EQ(cargas, 1);
}

// 10.004 stored and 10.001 in memory both come to 10.00, so the difference must not cause a
// reload.
TEST_P(EstadoMesaAbiertaTest, TavaciaMesaComparesTwoDecimalsOnly)
{
    mesa(kMesa, 2);
    QString m = kMesa;
    lineaEnBase(10.004);
    venta().SustituyeLineas({LineaTicket{}, lineaEnMemoria(10.001)});
    EXPECT_FALSE(tpv::TavaciaMesa(t.app(), m));
    EXPECT_EQ(cargas, 0);
}

TEST_P(EstadoMesaAbiertaTest, RecargaMesaMakesTheLastLineCurrent)
{
    mesa(kMesa, 2);
    QString m = kMesa;
    // Even with no stored line the grid is loaded once, which is why the count below reaches 2
    // after the second call. The current line is then 0, the blank slot.
    tpv::RecargaMesa(t.app(), m);
    EXPECT_EQ(t->state<tpv::EstadoPantallaVentas>().LineaActual, 0);
    lineaEnBase(1);
    lineaEnBase(2);
    tpv::RecargaMesa(t.app(), m);
    EXPECT_EQ(cargas, 2);
    EXPECT_EQ(venta().SiguienteLinea, 3);
    EXPECT_EQ(t->state<tpv::EstadoPantallaVentas>().LineaActual, 2);
}

// A table counts when it is open, lies outside place 000 and is not the default table with a
// single cover. The indicator also needs enough covers against the capacity: 2 of 100 is 2% and
// shows, while 2 of 500 is 0.4% and stays hidden. With capacity 0, one counted table is enough to
// show it.
TEST_P(EstadoMesaAbiertaTest, OccupancyCountsOpenTablesOutsideTheOrdersPlace)
{
    struct Caso {
        const char *nombre;
        std::vector<std::pair<QString, int>> mesas;  // table, covers
        short aforo;
        int mesasContadas;
        bool visible;
    } const casos[] = {
        {"three tables", {{"2", 2}, {"3", 4}, {"4", 3}}, 0, 3, true},
        {"counter with one cover", {{"1", 1}, {"2", 2}}, 0, 1, true},
        {"two percent", {{"2", 2}}, 100, 1, true},
        {"under half a percent", {{"2", 2}}, 500, 1, false},
        {"none open", {}, 0, 0, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Tables of the previous case would otherwise add to the count. The service places stay,
        // so mesa() can still refer to them.
        db().execute(QStringLiteral("DELETE FROM DefMesas"));
        for (const auto &[n, pax] : c.mesas)
            mesa(n, pax);
        mesa(QStringLiteral("90"), 6, false);          // closed
        // Its 5 covers must stay out of the percentage as well: added to the 2 of the last
        // capacity case they would give 7 of 500, or 1.4%, and the indicator would show.
        mesa(QStringLiteral("999"), 5, true, "000");   // orders place
        t->state<tpv::ParametrosFilasCreadas>().AforoMaximo = c.aforo;
        const tpv::Ocupacion o = tpv::CalculaOcupacion(t.app());
        EXPECT_EQ(o.Mesas, c.mesasContadas);
        EXPECT_EQ(o.Visible, c.visible);
    }
}

TEST_P(EstadoMesaAbiertaTest, PonerMesaModificadaStoresTheFlagOnlyAfterThePreTicket)
{
    mesa(kMesa, 2);
    venta().PonMesaActual(kMesa);
    auto &pantalla = t->state<tpv::EstadoPantallaVentas>();
    // Reads the column afresh on each call, so the checks see what was stored and not the flag in
    // memory.
    const auto modificado = [&] {
        auto rs = db().query(QStringLiteral("SELECT Modificado FROM DefMesas WHERE nMesa = ?"), {kMesa});
        rs.moveFirst();
        return rs.yes(QStringLiteral("Modificado"));
    };
    // This stays true for both calls; only the printed state changes between them, so that alone
    // decides whether the flag is written.
    pantalla.ModificadaTrasPreticket = true;
    venta().PonMesaImpresa(false);
    tpv::PonerMesaModificada(t.app());
    EXPECT_FALSE(modificado());
    venta().PonMesaImpresa(true);
    tpv::PonerMesaModificada(t.app());
    EXPECT_TRUE(modificado());
}

// Both tables are closed, so being listed depends on Visible and not on being open. Table 2 keeps
// the column's default, as mesa() does not set it.
TEST_P(EstadoMesaAbiertaTest, CargaListaMesasListsTheVisibleTables)
{
    mesa(QStringLiteral("2"), 0, false);
    mesa(QStringLiteral("3"), 0, false);
    db().execute(QStringLiteral("UPDATE DefMesas SET Visible = ? WHERE nMesa = '3'"), {false});
    tpv::CargaListaMesas(t.app());
    const auto &lista = t->state<tpv::EstadoMesaAbierta>().ListaMesasVenta;
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].NMesa, QStringLiteral("2"));
    EXPECT_EQ(lista[0].Descripcion, QStringLiteral("Mesa 2"));
}

// Only a table whose service place exists is answered; none, empty.
TEST_P(EstadoMesaAbiertaTest, ExistelaMesaAnswersATableWithItsServicePlace)
{
    EXPECT_EQ(tpv::ExistelaMesa(t.app()), QString());
    mesa(QStringLiteral("4"), 0, false, "XX");  // its place is not defined
    EXPECT_EQ(tpv::ExistelaMesa(t.app()), QString());
    // Table 4 is still there without a valid place, so answering "5" shows that it is passed over.
    // Neither table is open, so that is not required.
    mesa(QStringLiteral("5"), 0, false);
    EXPECT_EQ(tpv::ExistelaMesa(t.app()), QStringLiteral("5"));
}

TPV_ENGINE_TEST_SUITE(EstadoMesaAbiertaTest);

TEST(EstadoMesaAbierta, MemoryChecksOfTheOpenTable)
{
    TestApp t;
    auto &venta = t->state<EstadoVenta>();
    EXPECT_TRUE(tpv::estalamesavacia(t.app()));
    EXPECT_TRUE(tpv::TodoEnviadoCocina(t.app()));

    // The first line is not marked as sent but has place "0", so it does not hold back the answer;
    // the second has a real place and is already sent. The unsent BARRA line added below is what
    // turns it false.
    venta.SustituyeLineas({LineaTicket{}, lineaEnMemoria(1), lineaEnMemoria(2, "COCINA", true)});
    EXPECT_FALSE(tpv::estalamesavacia(t.app()));
    EXPECT_TRUE(tpv::TodoEnviadoCocina(t.app()));
    venta.AnadeAlFinal(lineaEnMemoria(3, "BARRA", false));
    EXPECT_FALSE(tpv::TodoEnviadoCocina(t.app()));
}

TEST(EstadoMesaAbierta, OperadorEnMesaFindsALineOfTheOperator)
{
    TestApp t;
    auto &venta = t->state<EstadoVenta>();
    const auto linea = [](const char *nlinea, const char *operador) {
        LineaTicket l;
        l.Nlinea = QString::fromLatin1(nlinea);
        l.Operador = QString::fromLatin1(operador);
        return l;
    };
    struct Caso {
        const char *nombre;
        QList<LineaTicket> lineas;
        bool esperado;
    };
    const Caso casos[] = {
        {"no line", {LineaTicket{}}, true},
        {"only another's", {LineaTicket{}, linea("1", "2"), linea("2", "3")}, false},
        {"one of his after another's", {LineaTicket{}, linea("1", "2"), linea("2", "7")}, true},
        {"his only on an empty slot", {LineaTicket{}, linea("", "7")}, true},
        {"another's beside his empty slot", {LineaTicket{}, linea("", "7"), linea("2", "3")}, false},
    };
    for (const Caso &c : casos) {
        venta.SustituyeLineas(c.lineas);
        EXPECT_EQ(tpv::OperadorEnMesa(t.app(), QStringLiteral("7")), c.esperado) << c.nombre;
    }
}

TEST(EstadoMesaAbierta, QualifiersGoToTheCurrentLineInMemoryOnly)
{
    TestApp t;
    auto &venta = t->state<EstadoVenta>();
    auto &pantalla = t->state<tpv::EstadoPantallaVentas>();
    venta.SustituyeLineas({LineaTicket{}, LineaTicket{}, LineaTicket{}});
    pantalla.LineaActual = 2;
    // Position n goes to Calificador n, so 11 at index 1 lands in Calificador1 and index 0 is not
    // used. The zero at index 3 checks that a gap does not shift the later ones.
    pantalla.CalificadoresPendientes = {0, 11, 12, 0, 14, 15};
    tpv::AñadeCalificadores2(t.app());
    const LineaTicket &l = venta.LineasTicket[2];
    EXPECT_EQ(l.Calificador1, 11);
    EXPECT_EQ(l.Calificador2, 12);
    EXPECT_EQ(l.Calificador3, 0);
    EXPECT_EQ(l.Calificador4, 14);
    EXPECT_EQ(l.Calificador5, 15);
    EXPECT_EQ(venta.LineasTicket[1].Calificador1, 0);
}

TEST(EstadoMesaAbierta, ActivaModificacionRunsTheScreensBlink)
{
    TestApp t;
    std::vector<bool> vistos;
    // Keeps every value the hook receives, so the final comparison checks both the order and that
    // each call ran it exactly once.
    tpv::test::Ganchos<tpv::AccionesPantallaVentas>(t.app()).ActivaModificacion = [&](tpv::App &, bool v) { vistos.push_back(v); };
    tpv::ActivaModificacion(t.app(), true);
    EXPECT_TRUE(t->state<tpv::EstadoPantallaVentas>().ModificadaTrasPreticket);
    tpv::ActivaModificacion(t.app(), false);
    EXPECT_FALSE(t->state<tpv::EstadoPantallaVentas>().ModificadaTrasPreticket);
    EXPECT_EQ(vistos, (std::vector<bool>{true, false}));
}

} // namespace
