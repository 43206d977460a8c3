/*
 * Checks the start-up functions that add rows the program expects: payment methods, the kitchen
 * notice type, special articles, and the orders place with its table. Each test sets the state
 * that decides whether rows are due, calls the function on the test's own app, and reads the
 * tables back through SQL. Calls are repeated within a test on the same database, so a later call
 * meets the rows left by an earlier one. That is how the tests show that nothing is duplicated or
 * overwritten.
 */
#include "core/data_environment.h"
#include "platform/schema.h"
#include "state/ajustes_caja.h"
#include "state/parametros_cierre.h"
#include "startup/filas_referencia.h"
#include "state/interruptores_inicio.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

class FilasReferenciaTest : public tpv::test::AppTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, so the values written below are the ones the tests start
        // with.
        AppTest::SetUp();
        t->state<tpv::AjustesCaja>().CajaDefecto = QStringLiteral("2");
        t->state<tpv::ParametrosCierre>().VersionBaseDatos = 40;
    }

    // Meant for COUNT queries, which give one row even on an empty table, so the first column can
    // be read without checking for rows.
    int cuenta(const QString &sql) { return db().query(sql).value(0).toInt(); }
};

TEST_P(FilasReferenciaTest, PaymentMethodsAreAddedOnceAndExistingOnesKept)
{
    // The row differs from a created one in name and order, so an overwrite by either call below
    // would show.
    db().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES ('PED', 'Mío', 'F', 7)"));
    tpv::CreaFormasPagoPedidos(t.app());
    tpv::CreaFormasPagoPedidos(t.app());
    const auto ped = db().query(QStringLiteral("SELECT Descripcion, Orden FROM FormasPago WHERE Codigo = 'PED'"));
    EXPECT_EQ(ped.value("Descripcion").toString(), QStringLiteral("Mío"));
    EXPECT_EQ(ped.value("Orden").toInt(), 7);
    const auto pon = db().query(QStringLiteral("SELECT Descripcion, TipoImpresion, Orden FROM FormasPago WHERE Codigo = 'PON'"));
    ASSERT_EQ(pon.recordCount(), 1);
    EXPECT_EQ(pon.value("Descripcion").toString(), QStringLiteral("PEDIDO ONLINE"));
    EXPECT_EQ(pon.value("TipoImpresion").toString(), QStringLiteral("A"));
    EXPECT_EQ(pon.value("Orden").toInt(), 101);
}

TEST_P(FilasReferenciaTest, KitchenNoticeTypeOnlyWhileTheUpgradeIsDueAndNeverOverwritten)
{
    t->state<tpv::ParametrosCierre>().VersionBaseDatos = tpv::db::CurrentSchemaVersion;
    tpv::CreaTipoArticuloAvisos(t.app());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM tiposarticulos")), 0);

    // The current version made no row above, so the row found below comes from this older version.
    t->state<tpv::ParametrosCierre>().VersionBaseDatos = 43;
    tpv::CreaTipoArticuloAvisos(t.app());
    tpv::CreaTipoArticuloAvisos(t.app());
    EXPECT_EQ(db().query(QStringLiteral("SELECT Descripcion FROM tiposarticulos WHERE TipoArticulo = 'I'")).value(0),
              QVariant("Avisos COCINA"));
    db().execute(QStringLiteral("UPDATE tiposarticulos SET Descripcion = 'Otra' WHERE TipoArticulo = 'I'"));
    tpv::CreaTipoArticuloAvisos(t.app());
    // No WHERE is needed: the table began empty and only type 'I' was added.
    EXPECT_EQ(db().query(QStringLiteral("SELECT Descripcion FROM tiposarticulos")).value(0), QVariant("Otra"));
}

TEST_P(FilasReferenciaTest, SpecialArticlesOnlyOnTheServerWithOnlineOrdersAndOnlyWithoutDto)
{
    // The switch is tested off first, because rows made with it on would stay and spoil the zero
    // count.
    t->state<tpv::InterruptoresInicio>().ConRepartoOnline = false;
    tpv::CreaArticulosEspeciales(t.app());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MaestroArticulos")), 0);

    t->state<tpv::InterruptoresInicio>().ConRepartoOnline = true;
    tpv::CreaArticulosEspeciales(t.app());
    if (!isServer()) {
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MaestroArticulos")), 0);
        return;
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MaestroArticulos WHERE Codigo IN ('DTO','GTE','ANC')")), 3);
    const auto gte = db().query(QStringLiteral("SELECT Descripcion, TipoArticulo, IvaCompra, FechaCreacion FROM MaestroArticulos WHERE Codigo = 'GTE'"));
    EXPECT_EQ(gte.value("Descripcion").toString(), QStringLiteral("Gastos de envio"));
    EXPECT_EQ(gte.value("TipoArticulo").toString(), QStringLiteral("X"));
    EXPECT_EQ(gte.value("IvaCompra").toDouble(), 7.0);

    // DTO and ANC remain. As DTO is present the call adds nothing, so the count stays 2; a check
    // row by row would bring GTE back and give 3.
    db().execute(QStringLiteral("DELETE FROM MaestroArticulos WHERE Codigo = 'GTE'"));
    tpv::CreaArticulosEspeciales(t.app());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MaestroArticulos")), 2);
}

TEST_P(FilasReferenciaTest, OrdersPlaceAndTableAreAddedOnce)
{
    tpv::CompruebaLugarPedidos(t.app());
    tpv::CompruebaLugarPedidos(t.app());
    const auto lugar = db().query(QStringLiteral("SELECT Nombre, Caja, Responsable FROM LugaresServicios WHERE Codigo = '000'"));
    ASSERT_EQ(lugar.recordCount(), 1);
    EXPECT_EQ(lugar.value("Nombre").toString(), QStringLiteral("Pedidos"));
    // The till comes from CajaDefecto, set to 2 in SetUp.
    EXPECT_EQ(lugar.value("Caja").toString(), QStringLiteral("2"));
    const auto mesa = db().query(QStringLiteral("SELECT Descripcion, Lugar FROM DefMesas WHERE nMesa = '999'"));
    ASSERT_EQ(mesa.recordCount(), 1);
    EXPECT_EQ(mesa.value("Descripcion").toString(), QStringLiteral("MESAPEDIDOS"));
    // Ties the table to the place row read above, whose code is 000.
    EXPECT_EQ(mesa.value("Lugar").toString(), QStringLiteral("000"));
    // the desktop database keeps the orders table's lines in a table of its own
    EXPECT_EQ(db().tableExists(QStringLiteral("999")), !isServer());
}

TPV_ENGINE_TEST_SUITE(FilasReferenciaTest);

} // namespace
