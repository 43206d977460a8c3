// The article search's back-office callers reach the sales screen's
// builders: a liquor or combination through the combination picker (the
// liquor in the spirit's place), a set menu through its screen only when
// it has dishes, fast food through the builder at the caller's tariff.
#include "catalogue/frm_combinado.h"
#include "catalogue/frm_fast_food.h"
#include "catalogue/resultados_constructores.h"
#include "core/mensajes.h"
#include "sales/acciones_pantalla_ventas.h"
#include "state/acciones_busqueda_articulos.h"
#include "state/catalogo_listas.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

using namespace tpv;

class CompletaArticulosBuscados : public test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, TipoArticulo) VALUES "
                                    "('RON', 'Ron', 'L'), ('MENU', 'Menú', 'M'), ('HAMB', 'Hamburguesa', 'F')"));
        t.connectMain(connectionString());
        BotonCombinado x;
        x.Codigo = QStringLiteral("X");
        t->state<CatalogoInicio>().ListaCombinados = {BotonCombinado{}, x};
        InstalaCompletaArticulosBuscados(t.app());
    }

    test::TestApp t;
};

TEST_P(CompletaArticulosBuscados, EachSpecialTypeReachesItsBuilder)
{
    auto &a = t->state<AccionesBusquedaArticulos>();
    t.dialogs().expect(QStringLiteral("FrmCombinado"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().ModoDialogo, QStringLiteral("RON"));
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Ron"));
        EXPECT_EQ(t->state<ResultadosConstructores>().TipoCombinado, QStringLiteral("L"));
        EXPECT_EQ(t->state<CatalogoInicio>().ListaCombinados[1].Descripcion, QStringLiteral("Ron"));
        t->state<ResultadosConstructores>().ComponentesElegidos = {QString(), QStringLiteral("COLA")};
        t->state<EstadoDialogos>().DialogoCancelado = false;
        d.accept();
    });
    EXPECT_EQ(a.CompletaCombinado(t.app(), nullptr, QStringLiteral("RON"), QStringLiteral("Ron"), QStringLiteral("L")),
              QStringLiteral("COLA"));
    t.dialogs().expect(QStringLiteral("FrmCombinado"), [this](QDialog &d) {
        t->state<EstadoDialogos>().DialogoCancelado = true;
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

TPV_ENGINE_TEST_SUITE(CompletaArticulosBuscados);

} // namespace
