#pragma once

#include "core/lineas_mesa.h"
#include "core/operadores.h"
#include "sales/frm_ventas_tactil_super.h"
#include "startup/catalogo_inicio.h"
#include "startup/dispositivos_inicio.h"
#include "startup/formas_pago_iva.h"
#include "startup/mesas_lugares_zonas.h"
#include "startup/parametros_globales.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "core/venta_abierta.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "sales/servicios_programa.h"

#include <memory>

namespace tpv::test {

// A till on the demo database, on each engine: DemoAppTest's application
// connected to it, as till "1" with counter table "1" and default
// operator "1" (ANA), the clock at 5 March 2024 10:00.
//
//   class MyScreen : public tpv::test::TillTest {};
//   TEST_P(MyScreen, Something) { auto screen = openSalesScreen(); ... }
//   TPV_ENGINE_TEST_SUITE(MyScreen);
class TillTest : public DemoAppTest
{
protected:
    // The screen's procedures work for the screen, as the program's wiring
    // has them; a test's own steps (Ganchos) go over them.
    TillTest() { RegistraServiciosPrograma(t.app()); }

    void SetUp() override
    {
        DemoAppTest::SetUp();
        auto &aj = t->state<AjustesCaja>();
        aj.CajaDefecto = QStringLiteral("1");
        aj.MesaDefecto = QStringLiteral("1");
        aj.OperadorDefecto = QStringLiteral("1");
    }

    // What the start-up loads before the sales screen reads it: the global
    // settings, the tariff schedules and the catalogue.
    void loadStartupState()
    {
        LeerparametrosGlobales(t.app());
        CargaHorariosTarifa(t.app());
        CargaFamiliasArticulos(t.app());
    }

    // What closing a sale reads besides the start-up state: the payment
    // methods and the VAT rates.
    void loadSaleState()
    {
        loadStartupState();
        CargaFormasCobro(t.app());
        CargaTiposIva(t.app());
    }

    // The tables and the operators, which printed documents name.
    void loadTablesAndOperators()
    {
        CargaMesas(t.app());
        CargaOperadores(t.app());
    }

    // The sale state with the tables and operators a printed document names.
    void loadPrintedSaleState()
    {
        loadSaleState();
        loadTablesAndOperators();
    }

    // The sale state on a till of series "A" that prints no ticket.
    void loadSaleStateWithoutTicket()
    {
        loadSaleState();
        t->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
        t->state<AjustesImpresion>().ImprimeTicket = t->state<AjustesImpresion>().ImprimeTicketFijo = false;
    }

    // No closed sale yet: the sales screen's load asks to verify the date;
    // this answers yes.
    void expectDateCheck()
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"),
                           platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
    }

    // The sales screen, loaded and shown (after the date check).
    std::unique_ptr<FrmVentasTactilSuper> openSalesScreen()
    {
        expectDateCheck();
        auto screen = std::make_unique<FrmVentasTactilSuper>(t.app());
        screen->show();
        return screen;
    }
};

// One line of 2,50 (article "0201", VAT 10 %, operator "1") stored on
// `mesa` by till `caja`, and held as that till's only line, as its sales
// screen would leave it.
inline void LineaDePruebaEnMesa(TestApp &till, const QString &caja, const QString &mesa)
{
    LineaMesaNueva l;
    l.Caja = caja;
    l.Cantidad = 1;
    l.Codigo = QStringLiteral("0201");
    l.Descripcion = QStringLiteral("Prueba");
    l.NMESA = mesa;
    l.Operador = QStringLiteral("1");
    l.Precio = 2.5;
    l.Punitario = 2.5;
    l.IvaArticulo = 10;
    l.TipoArticulo = QStringLiteral("N");
    LineaTicket enMemoria;
    enMemoria.Nlinea = QString::number(InsertaLineaMesa(till.app(), l));
    enMemoria.Codigo = QStringLiteral("0201");
    enMemoria.Cantidad = 1;
    enMemoria.Precio = enMemoria.Punitario = 2.5;
    enMemoria.IvaArticulo = 10;
    till->state<EstadoVenta>().SustituyeLineas({LineaTicket{}, enMemoria});
}

} // namespace tpv::test
