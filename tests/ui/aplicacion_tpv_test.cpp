#include "ui/aplicacion_tpv.h"
#include "core/mensajes.h"
#include "support/test_app.h"

#include <QDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A key whose handler throws, pressed twice on the program's application
// object with a till attached: each press is logged and shown, and the key
// (and the event loop) keep working.
TEST(AplicacionTpvScreen, AnExceptionEscapingAHandlerIsLoggedShownAndTheTillStaysUp)
{
    auto *aplicacion = dynamic_cast<tpv::AplicacionTpv *>(QCoreApplication::instance());
    ASSERT_NE(aplicacion, nullptr);
    tpv::test::TestApp t;
    aplicacion->atiende(&t.app());
    const auto suelta = qScopeGuard([aplicacion] { aplicacion->atiende(nullptr); });

    QPushButton tecla(QStringLiteral("Falla"));
    tecla.setObjectName(QStringLiteral("CmdFalla"));
    int pulsaciones = 0;
    QObject::connect(&tecla, &QPushButton::clicked, [&] {
        ++pulsaciones;
        throw std::runtime_error("la tecla ha fallado");
    });
    tecla.show();

    QStringList avisos;
    for (int i = 0; i < 3; ++i)
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            avisos << t->state<tpv::EstadoDialogos>().TextoMensaje;
            d.accept();
        });
    QTest::mouseClick(&tecla, Qt::LeftButton);
    QTest::mouseClick(&tecla, Qt::LeftButton);
    // A timer's handler, run by the event loop, is caught the same way.
    bool despues = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("el reloj ha fallado"); });
    QTimer::singleShot(0, [&] { despues = true; });
    QTest::qWait(20);

    EXPECT_EQ(pulsaciones, 2);
    EXPECT_TRUE(despues);
    const QString texto = tpv::TextoErrorNoControlado(QStringLiteral("la tecla ha fallado"));
    EXPECT_EQ(avisos, QStringList({texto, texto, tpv::TextoErrorNoControlado(QStringLiteral("el reloj ha fallado"))}));
    const QString diario = t.dayLog();
    EXPECT_TRUE(diario.contains(QStringLiteral("Error no controlado en QPushButton CmdFalla: la tecla ha fallado")))
        << diario.toStdString();
    EXPECT_TRUE(diario.contains(QStringLiteral("el reloj ha fallado")));
}

TEST(EntregaProtegida, WithoutATillTheExceptionGoesOnUp)
{
    bool informando = false;
    EXPECT_THROW(tpv::EntregaProtegida(nullptr, informando, nullptr, []() -> bool { throw std::runtime_error("x"); }),
                 std::runtime_error);
}

} // namespace
