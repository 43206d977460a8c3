#include "sales/frm_ventas_tactil_super.h"

#include "core/lineas_mesa.h"
#include "sales/estado_pantalla_ventas.h"
#include "sales/estado_venta.h"
#include "sales/panel_articulos.h"
#include "startup/ajustes_terminal.h"
#include "startup/catalogo_inicio.h"
#include "startup/dispositivos_inicio.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

using Dialogs = tpv::platform::ScriptedDialogs;

// The sales screen on the demo database (default table "1", operator "1",
// family "01" opened with the table), the till's clock at 5 March 2024
// 10:00. The families and the tariff schedules are loaded first, as the
// start-up does: without them no article page is shown after the load, and
// every article is priced "0" and asks for its price.
class PulsacionArticuloScreen : public tpv::test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        loadDemoData();
        t.connectMain(connectionString());
        auto &aj = t->state<tpv::AjustesTerminal>();
        aj.CajaDefecto = QStringLiteral("1");
        aj.MesaDefecto = QStringLiteral("1");
        aj.OperadorDefecto = QStringLiteral("1");
        aj.FamiliaDefecto = QStringLiteral("01");
        // No closed sale yet: the load asks to verify the date; answered yes.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), Dialogs::clickButton(QStringLiteral("Command1")));
    }

    tpv::test::TestApp t;
};

TEST_P(PulsacionArticuloScreen, FirstArticleButtonAfterTheLoadAddsItsLine)
{
    tpv::FrmVentasTactilSuper screen(t.app());
    tpv::CargaFamiliasArticulos(t.app());
    tpv::CargaHorariosTarifa(t.app());
    screen.show();
    const tpv::ArticuloBoton boton = screen.panelArticulos->catalogo().entrada(0);
    ASSERT_FALSE(boton.Codigo.isEmpty()) << "the load shows no article page";

    screen.panelArticulos->BtArticulo_Click(0);

    const auto &venta = t->state<tpv::EstadoVenta>();
    ASSERT_EQ(venta.LineasTicket.size(), 2);
    EXPECT_EQ(venta.LineasTicket.at(1).Codigo, boton.Codigo);
    EXPECT_EQ(venta.SiguienteLinea, 2);
    const auto rs = tpv::DameLineasMesa(t.app(), venta.MesaActual);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Codigo")), boton.Codigo);
    EXPECT_EQ(venta.LineasTicket.at(1).Nlinea, QString::number(rs.integer(QStringLiteral("nlinea"))));
}

TPV_ENGINE_TEST_SUITE(PulsacionArticuloScreen);

} // namespace
