// The article search's back-office callers reach the sales screen's
// builders: a liquor or combination through the combination picker (the
// liquor in the spirit's place), a set menu through its screen only when
// it has dishes, fast food through the builder at the caller's tariff.
#include "catalogue/frm_combinado.h"
#include "catalogue/frm_combinado_tienda.h"
#include "catalogue/frm_fast_food.h"
#include "catalogue/resultados_constructores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "sales/refresca_pantalla_ventas.h"
#include "sales/precio_tarifa.h"
#include "state/acciones_busqueda_articulos.h"
#include "state/catalogo_listas.h"
#include "state/estado_pantalla_ventas.h"
#include "state/horarios_tarifa.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "core/servicios.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

using namespace tpv;

class CompletaArticulosBuscados : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, TipoArticulo) VALUES "
                                    "('RON', 'Ron', 'L'), ('MENU', 'Menú', 'M'), ('HAMB', 'Hamburguesa', 'F')"));
        BotonCombinado x;
        x.Codigo = QStringLiteral("X");
        t->state<CatalogoInicio>().ListaCombinados = {BotonCombinado{}, x};
        InstalaCompletaArticulosBuscados(t.app());
    }
};

TEST_P(CompletaArticulosBuscados, EachSpecialTypeReachesItsBuilder)
{
    auto &a = Servicio<AccionesBusquedaArticulos>(t.app());
    t.dialogs().expect(QStringLiteral("FrmCombinado"), [this](QDialog &d) {
        EXPECT_EQ(static_cast<FrmCombinado &>(d).CodigoBase, QStringLiteral("RON"));
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Ron"));
        EXPECT_EQ(t->state<ResultadosConstructores>().TipoCombinado, QStringLiteral("L"));
        EXPECT_EQ(t->state<CatalogoInicio>().ListaCombinados[1].Descripcion, QStringLiteral("Ron"));
        t->state<ResultadosConstructores>().CodigosElegidos = {QString(), QStringLiteral("COLA")};
        d.accept();
    });
    EXPECT_EQ(a.CompletaCombinado(t.app(), nullptr, QStringLiteral("RON"), QStringLiteral("Ron"), QStringLiteral("L")),
              QStringLiteral("COLA"));
    // One unit; a choice left open gives nothing.
    t.dialogs().expect(QStringLiteral("FrmCombinado"), [this](QDialog &d) {
        EXPECT_EQ(static_cast<FrmCombinado &>(d).Etiqueta->text(), QStringLiteral("Combinación para Ron"));
        EXPECT_EQ(t->state<ResultadosConstructores>().CodigosElegidos.size(), 2);
        t->state<ResultadosConstructores>().CodigosElegidos = {QString(), QStringLiteral("COLA")};
        d.reject();
    });
    EXPECT_EQ(a.CompletaCombinado(t.app(), nullptr, QStringLiteral("RON"), QStringLiteral("Ron"), QStringLiteral("V")),
              QString());

    // A menu without dishes opens nothing and counts as done.
    EXPECT_TRUE(a.AbreMenu(t.app(), nullptr, QStringLiteral("MENU")));

    t.dialogs().expect(QStringLiteral("FrmFastFood"), [](QDialog &d) {
        auto &f = static_cast<FrmFastFood &>(d);
        EXPECT_EQ(f.PvpAplicar, QStringLiteral("3"));
        EXPECT_EQ(f.PvpBasico, QStringLiteral("7,5"));
        EXPECT_EQ(f.CantidadAplicar, QStringLiteral("1"));
        EXPECT_EQ(f.CodigoArticuloEscandallar, QStringLiteral("HAMB"));
        d.reject();
    });
    EXPECT_FALSE(a.AbreFastFood(t.app(), nullptr, QStringLiteral("HAMB"), 3, QStringLiteral("7,5")));
}

// The picker opened from the search prices its buttons at the sales
// screen's tariff in force, as when the sales screen opens it.
TEST_P(CompletaArticulosBuscados, TheSearchsCombinationPickerShowsThePricesOfTheTariffInForce)
{
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, TipoArticulo, PVP1, PVP2) "
                                "VALUES ('0020', 'Solo', 'Solo', 'X', 0, 0), ('RON0020', 'Ron solo', 'Ron solo', 'C', 3, 4.5)"));
    // Schedule 1 gives tariff 2 all Tuesday.
    auto &h = t->state<EstadoHorariosTarifa>();
    h.reinicia();
    h.tramo(1, 2, 1) = {QTime(0, 0), QTime(0, 0), 2};
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(12, 0)));
    auto &p = t->state<EstadoPantallaVentas>();
    p.LblTarifa = QStringLiteral("Normal");
    p.Tarifa = QStringLiteral("1");
    QString precio;
    t.dialogs().expect(QStringLiteral("FrmCombinado"), [&](QDialog &d) {
        precio = static_cast<FrmCombinado &>(d).LblPrecio[0]->text();
        d.reject();
    });
    Servicio<AccionesBusquedaArticulos>(t.app()).CompletaCombinado(t.app(), nullptr, QStringLiteral("RON"),
                                                                   QStringLiteral("Ron"), QStringLiteral("Z"));
    EXPECT_EQ(precio, FormateaTextoDosDecimales(t.app(), QStringLiteral("4,5")));
}

TEST_P(CompletaArticulosBuscados, AShopsLiquorTypeIsOneUnitOfTheSizeAndColourPicker)
{
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    const auto &p = t->state<EstadoPantallaVentas>();
    const QString tarifa = DameLaTarifaToca(t.app(), p.LblTarifa, p.Tarifa, p.TarifaFinsemana, p.TarifaNocturna, p.TarifaFestivo);
    auto &a = Servicio<AccionesBusquedaArticulos>(t.app());
    // The picker's rows and columns come from its own tables: handed back
    // straight away here, as the operator's choice.
    t.dialogs().expect(QStringLiteral("FrmCombinadoTienda"), [&](QDialog &d) {
        auto &f = static_cast<FrmCombinadoTienda &>(d);
        EXPECT_EQ(f.CantidadArticulo, 1);
        EXPECT_EQ(f.CodigoArticulo, QStringLiteral("RON"));
        EXPECT_EQ(f.DescripcionArticuloMaster, QStringLiteral("Ron"));
        EXPECT_EQ(f.TarifaAplicar, tarifa);  // the tariff in force, as the sale prices it
        t->state<ResultadosConstructores>().CodigosElegidos = {QString(), QStringLiteral("RONM")};
        d.accept();
    });
    EXPECT_EQ(a.CompletaCombinado(t.app(), nullptr, QStringLiteral("RON"), QStringLiteral("Ron"), QStringLiteral("L")),
              QStringLiteral("RONM"));
    t.dialogs().expect(QStringLiteral("FrmCombinadoTienda"), [](QDialog &d) { d.reject(); });
    EXPECT_EQ(a.CompletaCombinado(t.app(), nullptr, QStringLiteral("RON"), QStringLiteral("Ron"), QStringLiteral("L")),
              QString());
    // "Z" keeps the combination picker in a shop too.
    t.dialogs().expect(QStringLiteral("FrmCombinado"), [](QDialog &d) { d.reject(); });
    EXPECT_EQ(a.CompletaCombinado(t.app(), nullptr, QStringLiteral("RON"), QStringLiteral("Ron"), QStringLiteral("Z")),
              QString());
}

TPV_ENGINE_TEST_SUITE(CompletaArticulosBuscados);

} // namespace
