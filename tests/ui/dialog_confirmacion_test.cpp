/*
 * Drives the confirmation dialog under a scripted test application and checks how it reaches its
 * answer. The first tests set NumeroSegundos before show(), which reads it to decide whether
 * Timer1 runs, and then call the tick handler by hand, so no real second passes. The last one goes
 * through pregunta(), which blocks until the queued handler has worked the dialog.
 */
#include "ui/dialog_confirmacion.h"

#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "support/test_app.h"

#include <QGuiApplication>
#include <QLabel>
#include <QTimer>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

namespace tpv {
namespace {

// The countdown of the confirmation, tick by tick: the label counts N down
// to 0 and the yes comes on tick N + 1; a "no" before stops it.
TEST(DialogConfirmacion, CountsDownAndAnswersYesByItself)
{
    // Zero skips the inner loop, so the very first tick must already answer yes.
    for (int segundos : {10, 5, 0}) {
        test::TestApp t;
        t->state<EstadoDialogos>().TextoMensaje = QStringLiteral("¿Pedido Para LLEVAR?");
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
        EXPECT_EQ(d.Respuesta(), std::optional<bool>(true));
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
        // A tick writes the number before lowering it: the first still reads 10, and only the
        // eleventh reads 0 and answers.
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Auto pulsacion de \"SI\" en 10 segundos"));
        d.No();
        EXPECT_FALSE(d.Timer1->isActive());
        EXPECT_EQ(d.Respuesta(), std::optional<bool>(false));
    }
    Dialog espera(t.app());
    // 99 stands for no countdown: the timer is not started, its label is hidden, and the dialog
    // waits for a key.
    espera.NumeroSegundos = 99;
    espera.show();
    EXPECT_FALSE(espera.Timer1->isActive());
    EXPECT_FALSE(espera.Label1->isVisible());
    espera.Si();
    EXPECT_EQ(espera.Respuesta(), std::optional<bool>(true));
}

// Opening gives the normal pointer back; closing by Escape stops the countdown.
TEST(DialogConfirmacion, OpeningRestoresThePointerAndClosingStopsTheTimer)
{
    test::TestApp t;
    PonPunteroEspera();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    Dialog d(t.app());
    d.NumeroSegundos = 10;
    d.show();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(d.Timer1->isActive());
    d.reject();
    EXPECT_FALSE(d.Timer1->isActive());
    // A dialog closed without a key has no answer, which is distinct from no; pregunta() is what
    // turns it into false.
    EXPECT_EQ(d.Respuesta(), std::nullopt);
}

// pregunta() asks, shows and returns the answer of the keys; unanswered is no.
TEST(DialogConfirmacion, PreguntaReturnsTheAnswer)
{
    struct Case {
        const char *nombre;
        std::function<void(Dialog &)> trabajo;
        bool respuesta;
    };
    // The countdown case reads NumeroSegundos again on each pass, so it gives the four ticks
    // needed for 3 only because a tick leaves that field unchanged.
    const Case cases[] = {
        {"yes key", [](Dialog &d) { d.Si(); }, true},
        {"no key", [](Dialog &d) { d.No(); }, false},
        {"countdown", [](Dialog &d) { for (int i = 0; i <= d.NumeroSegundos; ++i) d.Timer1_Timer(); }, true},
        {"unanswered", [](Dialog &) {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nombre);
        test::TestApp t;
        const auto trabajo = c.trabajo;
        t.dialogs().expect(QStringLiteral("Dialog"), [trabajo](QDialog &d) {
            auto &dialogo = static_cast<Dialog &>(d);
            EXPECT_EQ(dialogo.Label2->text(), QStringLiteral("¿Seguro?"));
            EXPECT_EQ(dialogo.NumeroSegundos, 3);
            trabajo(dialogo);
        });
        EXPECT_EQ(Dialog::pregunta(t.app(), nullptr, QStringLiteral("¿Seguro?"), 3), c.respuesta);
    }
}

} // namespace
} // namespace tpv
