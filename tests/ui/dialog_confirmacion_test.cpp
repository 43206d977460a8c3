#include "ui/dialog_confirmacion.h"

#include "core/mensajes.h"
#include "support/test_app.h"

#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

namespace tpv {
namespace {

// The countdown of the confirmation, tick by tick: the label counts N down
// to 0 and the yes comes on tick N + 1; a "no" before stops it.
TEST(DialogConfirmacion, CountsDownAndAnswersYesByItself)
{
    for (int segundos : {10, 5, 0}) {
        test::TestApp t;
        t->state<EstadoDialogos>().TextoMensaje = QStringLiteral("¿Pedido Para LLEVAR?");
        t->state<EstadoDialogos>().RespuestaDialogo = false;
        Dialog d(t.app());
        d.NumeroSegundos = segundos;
        d.show();
        EXPECT_EQ(d.Label2->text(), QStringLiteral("¿Pedido Para LLEVAR?"));
        EXPECT_TRUE(d.Timer1->isActive());
        for (int tick = 1; tick <= segundos; ++tick) {
            d.Timer1_Timer();
            EXPECT_TRUE(d.isVisible()) << segundos << " tick " << tick;
        }
        d.Timer1_Timer();
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Auto pulsacion de \"SI\" en 0 segundos"));
        EXPECT_FALSE(d.isVisible()) << segundos;
        EXPECT_FALSE(d.Timer1->isActive());
        EXPECT_TRUE(t->state<EstadoDialogos>().RespuestaDialogo);
    }
}

TEST(DialogConfirmacion, NoStopsTheCountdownAndNinetyNineWaits)
{
    test::TestApp t;
    {
        Dialog d(t.app());
        d.NumeroSegundos = 10;
        d.show();
        d.Timer1_Timer();
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Auto pulsacion de \"SI\" en 10 segundos"));
        d.No();
        EXPECT_FALSE(d.Timer1->isActive());
        EXPECT_FALSE(t->state<EstadoDialogos>().RespuestaDialogo);
    }
    Dialog espera(t.app());
    espera.NumeroSegundos = 99;
    espera.show();
    EXPECT_FALSE(espera.Timer1->isActive());
    EXPECT_FALSE(espera.Label1->isVisible());
    espera.Si();
    EXPECT_TRUE(t->state<EstadoDialogos>().RespuestaDialogo);
}

} // namespace
} // namespace tpv
