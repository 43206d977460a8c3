/*
 * Checks how the start-up fills the shared CatalogoMesas state: the tables cached by number, and
 * the places or zones offered by the floor plan. Most cases start from the demo data, change rows
 * of DefMesas, LugaresServicios or zonas through db(), call a loader and then read the lists
 * through catalogo(). The loaders read the database when called, so a change to the rows shows in
 * the cache after the next load. The remaining cases cover the table count and the plan's saved
 * choice.
 */
#include "core/app.h"
#include "orders/plano_mesas.h"
#include "platform/db_error.h"
#include "startup/mesas_lugares_zonas.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

using tpv::CatalogoMesas;

class MesasLugaresZonasTest : public tpv::test::DemoAppTest
{
protected:
    // Returns the live state, not a copy: a reference taken from it also sees what a later load
    // puts there.
    CatalogoMesas &catalogo() { return t->state<CatalogoMesas>(); }
    // Reads the time from the database and not from the cache, which proves that a repaired time
    // was written back to the table.
    QString hora(const char *mesa)
    {
        return db().query(QStringLiteral("SELECT Hora FROM DefMesas WHERE nMesa = ?"), {QString::fromLatin1(mesa)})
            .text(QStringLiteral("Hora"));
    }
};

TEST_P(MesasLugaresZonasTest, TablesAreCachedByNumberWithGapsAndEmptyTimesRepaired)
{
    db().execute(QStringLiteral("DELETE FROM DefMesas WHERE nMesa NOT IN ('1', '2')"));
    // Number 5 leaves 3 and 4 without a row, and its time is NULL; table 2 gets a time of blanks
    // in the next statement. Both forms of empty have to be repaired.
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion, Hora) VALUES ('5', 'TER', 'Barra', NULL)"));
    db().execute(QStringLiteral("UPDATE DefMesas SET Hora = '   ', Descripcion = 'Terraza 7' WHERE nMesa = '2'"));
    db().execute(QStringLiteral("UPDATE DefMesas SET Hora = '13:30' WHERE nMesa = '1'"));
    db().execute(QStringLiteral("UPDATE LugaresServicios SET IvaIncluido = ? WHERE Codigo = 'TER'"), {false});

    tpv::CargaMesas(t.app());

    const auto &lista = catalogo().ListaMesas;
    // The position in the list is the table number, so the highest number, 5, gives 6 entries.
    // Positions 0, 3 and 4 have no row and hold the filler entry checked in the loop.
    ASSERT_EQ(lista.size(), 6);
    for (int i : {0, 3, 4}) {
        EXPECT_EQ(lista.at(i).Descripcion, QStringLiteral("Mesa Borrada")) << i;
        EXPECT_EQ(lista.at(i).Lugar, QStringLiteral("XXX")) << i;
        EXPECT_TRUE(lista.at(i).Nombre.isEmpty()) << i;
        EXPECT_TRUE(lista.at(i).NMesa.isEmpty()) << i;
    }
    EXPECT_EQ(lista.at(2).NMesa, QStringLiteral("2"));
    EXPECT_EQ(lista.at(2).Nombre, QStringLiteral("Salón"));
    EXPECT_EQ(lista.at(2).Lugar, QStringLiteral("SAL"));
    EXPECT_TRUE(lista.at(2).IvaIncluido);
    // The number comes from the description, 'Terraza 7', and not from nMesa, which is 2. 'Barra'
    // has no number in it and gives -1.
    EXPECT_EQ(lista.at(2).NumeroEnLugar, QStringLiteral("7"));
    EXPECT_EQ(lista.at(5).NumeroEnLugar, QStringLiteral("-1"));
    // The tax flag follows the table's place: TER was set to false above, while SAL, the place of
    // table 2, keeps true.
    EXPECT_FALSE(lista.at(5).IvaIncluido);
    EXPECT_EQ(lista.at(5).Nombre, QStringLiteral("Terraza"));

    // A time already filled in must come through the repair unchanged.
    EXPECT_EQ(hora("1"), QStringLiteral("13:30"));
    EXPECT_EQ(hora("2"), QStringLiteral("0:00"));
    EXPECT_EQ(hora("5"), QStringLiteral("0:00"));
}

TEST_P(MesasLugaresZonasTest, BadTableNumberFailsAndKeepsThePreviousCache)
{
    tpv::CargaMesas(t.app());
    // The demo tables reach number 20, and position 0 makes 21.
    ASSERT_EQ(catalogo().ListaMesas.size(), 21);
    // Text, a negative number and one too large: none of them can serve as a position in the list.
    for (const char *numero : {"A1", "-3", "40000"}) {
        // Removes the previous round's row, so each number has to fail by itself.
        db().execute(QStringLiteral("DELETE FROM DefMesas WHERE Descripcion = 'Mala'"));
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion, Hora) VALUES (?, 'SAL', 'Mala', '1:00')"),
                     {QString::fromLatin1(numero)});
        EXPECT_THROW(tpv::CargaMesas(t.app()), tpv::db::DbError) << numero;
        // A failed load must leave the former list whole, neither emptied nor half filled.
        EXPECT_EQ(catalogo().ListaMesas.size(), 21) << numero;
    }
}

// A budget served leaves its own table ("99" and seven digits) in DefMesas:
// the next start takes it, off the list, and the numbers near it still fail.
TEST_P(MesasLugaresZonasTest, ABudgetsOwnTableIsTakenOffTheList)
{
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion, Hora) VALUES ('990000001', 'SAL', "
                                "'Presupuesto 1', '1:00')"));
    ASSERT_NO_THROW(tpv::CargaMesas(t.app()));
    // The row is accepted but adds no entry. Used as a position, 990000001 would call for a list
    // of almost a thousand million entries.
    EXPECT_EQ(catalogo().ListaMesas.size(), 21);
    // Each one misses the form by a little: 99 followed by seven zeros, 99 with six digits after
    // it, and 99 with eight.
    for (const char *numero : {"990000000", "99000001", "9900000010"}) {
        db().execute(QStringLiteral("DELETE FROM DefMesas WHERE Descripcion = 'Mala'"));
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion, Hora) VALUES (?, 'SAL', 'Mala', '1:00')"),
                     {QString::fromLatin1(numero)});
        EXPECT_THROW(tpv::CargaMesas(t.app()), tpv::db::DbError) << numero;
    }
}

TEST_P(MesasLugaresZonasTest, PlanShowsVisiblePlacesOrZonesWithDefaults)
{
    // Place 000 is made visible on purpose: its absence from the list below then comes from its
    // code and not from VerPlaning.
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre, ColorFondo, FotoFondo, VerPlaning) "
                                "VALUES ('000', 'Pedidos', '255', 'p.jpg', ?)"),
                 {true});
    db().execute(QStringLiteral("UPDATE LugaresServicios SET ColorFondo = '0', FotoFondo = 'sal.jpg' WHERE Codigo = 'SAL'"));
    db().execute(QStringLiteral("UPDATE LugaresServicios SET ColorFondo = '65280', FotoFondo = NULL WHERE Codigo = 'TER'"));
    tpv::CargaLugaresPlano(t.app());
    EXPECT_FALSE(catalogo().HayZonas);
    // A copy, so it does not follow later loads and has to be assigned again before the zones are
    // checked.
    auto lista = catalogo().ListaLugaresPlano;
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista.at(0).Codigo, QStringLiteral("X"));
    EXPECT_EQ(lista.at(0).Descripcion, QStringLiteral("Todas los Lugares"));
    EXPECT_EQ(lista.at(0).Color, QStringLiteral("33023"));
    EXPECT_TRUE(lista.at(0).Foto.isEmpty());
    EXPECT_EQ(lista.at(1).Codigo, QStringLiteral("SAL"));
    // A stored colour of '0' counts as not set and takes the default 33023, while 65280 is kept
    // for TER. The NULL photo of TER becomes SINFOTO in the same way.
    EXPECT_EQ(lista.at(1).Color, QStringLiteral("33023"));
    EXPECT_EQ(lista.at(1).Foto, QStringLiteral("sal.jpg"));
    EXPECT_EQ(lista.at(2).Descripcion, QStringLiteral("Terraza"));
    EXPECT_EQ(lista.at(2).Color, QStringLiteral("65280"));
    EXPECT_EQ(lista.at(2).Foto, QStringLiteral("SINFOTO"));

    // Places hidden from the plan leave only the first entry.
    db().execute(QStringLiteral("UPDATE LugaresServicios SET VerPlaning = ?"), {false});
    tpv::CargaLugaresPlano(t.app());
    ASSERT_EQ(catalogo().ListaLugaresPlano.size(), 1);
    EXPECT_EQ(tpv::LugarInicialPlano(t.app()), QStringLiteral("X"));

    // A single zone is enough for the plan to list zones instead of places.
    db().execute(QStringLiteral("INSERT INTO zonas (CodigoZona, Descripcion, Color, Foto) VALUES ('Z1', 'Comedor', NULL, 'SINFOTO')"));
    tpv::CargaLugaresPlano(t.app());
    EXPECT_TRUE(catalogo().HayZonas);
    lista = catalogo().ListaLugaresPlano;
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista.at(0).Descripcion, QStringLiteral("Todas Zonas"));
    // Zone codes get an underscore in front, Z1 becoming _Z1, which tells them from place codes
    // once one is saved as the plan's choice.
    EXPECT_EQ(lista.at(1).Codigo, QStringLiteral("_Z1"));
    EXPECT_EQ(lista.at(1).Descripcion, QStringLiteral("Comedor"));
    EXPECT_EQ(lista.at(1).Color, QStringLiteral("33023"));
    EXPECT_EQ(lista.at(1).Foto, QStringLiteral("SINFOTO"));
}

TEST_P(MesasLugaresZonasTest, MissingVisibilityColumnsAreAddedHidingTheOrdersPlace)
{
    // On the till's own session, so its schema cache sees the change.
    auto &c1 = t->state<tpv::DataEnvironment>().Connection1();
    // Both branches end in the same state: LugaresServicios without the two visibility columns and
    // with SAL as its only row.
    if (isServer()) {
        // The server database is shared by the whole test program: keep the table.
        c1.execute(QStringLiteral("ALTER TABLE LugaresServicios DROP COLUMN VerReservas"));
        c1.execute(QStringLiteral("ALTER TABLE LugaresServicios DROP COLUMN VerPlaning"));
        c1.execute(QStringLiteral("DELETE FROM LugaresServicios WHERE Codigo <> 'SAL'"));
    } else {
        c1.execute(QStringLiteral("DROP TABLE LugaresServicios"));
        c1.execute(QStringLiteral("CREATE TABLE LugaresServicios (Codigo varchar(10) PRIMARY KEY, Nombre varchar(50), "
                                  "ColorFondo varchar(20), FotoFondo varchar(255))"));
        c1.execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('SAL', 'Salón')"));
    }
    c1.execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('000', 'Pedidos')"));
    tpv::CargaLugaresPlano(t.app());
    const auto &lista = catalogo().ListaLugaresPlano;
    // The entry for all places plus SAL: 000 is left out although its row has just been added.
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista.at(1).Codigo, QStringLiteral("SAL"));
    auto rs = db().query(QStringLiteral("SELECT Codigo, VerReservas, VerPlaning FROM LugaresServicios ORDER BY Codigo"));
    ASSERT_EQ(rs.recordCount(), 2);
    // Rows come ordered by code, so 000 is first, with both columns false, and SAL second, with
    // both true.
    EXPECT_FALSE(rs.yes(QStringLiteral("VerReservas")));
    EXPECT_FALSE(rs.yes(QStringLiteral("VerPlaning")));
    rs.moveNext();
    EXPECT_TRUE(rs.yes(QStringLiteral("VerReservas")));
    EXPECT_TRUE(rs.yes(QStringLiteral("VerPlaning")));
}

TEST_P(MesasLugaresZonasTest, CountLeavesOutTheOrdersPlaceAndGivesOneOnFailure)
{
    // DefMesas now has 21 rows, and the one at place 000 must not be counted.
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion, Hora) VALUES ('900', '000', 'Pedido', '0:00')"));
    EXPECT_EQ(tpv::CuentaMesas(t.app()), 20);
    // Closing the session makes the query fail. The caller gets 1 and no exception.
    t->state<tpv::DataEnvironment>().Connection1().close();
    EXPECT_EQ(tpv::CuentaMesas(t.app()), 1);
}

TEST_P(MesasLugaresZonasTest, PlanKeepsTheSavedChoiceOnlyWhenItMatchesZonesOrPlaces)
{
    // Stores a choice in the machine settings, where LugarInicialPlano looks for it.
    auto guarda = [&](const char *v) {
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                         QStringLiteral("LugarServicio"), QString::fromLatin1(v));
    };
    // Nothing has been saved yet, so the entry for all places is the answer.
    EXPECT_EQ(tpv::LugarInicialPlano(t.app()), QStringLiteral("X"));
    guarda("TER");
    EXPECT_EQ(tpv::LugarInicialPlano(t.app()), QStringLiteral("TER"));
    // The underscore marks a zone, and HayZonas is still false, so the saved value is passed over.
    guarda("_Z1");
    EXPECT_EQ(tpv::LugarInicialPlano(t.app()), QStringLiteral("X"));
    // The flag is set by hand, with no zone added and no load. That alone swaps which saved value
    // is accepted: _Z1 now stands and TER gives X.
    catalogo().HayZonas = true;
    EXPECT_EQ(tpv::LugarInicialPlano(t.app()), QStringLiteral("_Z1"));
    guarda("TER");
    EXPECT_EQ(tpv::LugarInicialPlano(t.app()), QStringLiteral("X"));
}

// The TEST_P cases above run only once the suite is instantiated, which this line does for the
// engines.
TPV_ENGINE_TEST_SUITE(MesasLugaresZonasTest);

} // namespace
