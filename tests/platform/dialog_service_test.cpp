/*
 * Tests how screens are opened through a dialog service, both with scripted answers and with the
 * real modal loop. Two small QDialog classes stand for the program's screens: one turns an input
 * into an output when its button is clicked, the other opens the first from its own button. In the
 * scripted tests an expectation is queued by screen name, show() runs its answer on the visible
 * screen, and the test then reads the result, the outputs and the lists of shown, pending and
 * failed screens. The last test uses DialogService itself and answers from a timer, since show()
 * does not return until the screen closes.
 */
#include "platform/dialog_service.h"
#include "support/dialog_script.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace tpv::screens_for_test {

// A screen as the program writes them: inputs in, outputs out, buttons that
// set the outputs and close.
class FrmPrueba : public QDialog
{
    Q_OBJECT

public:
    explicit FrmPrueba(QWidget *parent = nullptr)
        : QDialog(parent)
    {
        resize(300, 200);
        fpAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
        // The object name is what the scripted clickButton looks for, so it has to match the text
        // the tests pass.
        fpAceptar->setObjectName(QStringLiteral("fpAceptar"));
        fpBloqueado = new QPushButton(QStringLiteral("Bloqueado"), this);
        fpBloqueado->setObjectName(QStringLiteral("fpBloqueado"));
        fpBloqueado->setEnabled(false);
        // Fills the output before accept(), so it is ready when show() returns to the caller.
        connect(fpAceptar, &QPushButton::clicked, this, [this] {
            Salida = Entrada + QStringLiteral(" leído");
            accept();
        });
    }

    QString Entrada;
    QString Salida;
    // Set only by showEvent, so it stays false for a screen the service refused to show.
    bool Cargado = false;
    QPushButton *fpAceptar;
    QPushButton *fpBloqueado;

protected:
    void showEvent(QShowEvent *event) override
    {
        Cargado = true;
        QDialog::showEvent(event);
    }
};

// A screen that opens FrmPrueba from its own button, through the service.
class FrmPadre : public QDialog
{
    Q_OBJECT

public:
    // The click handler keeps a reference to the service, which therefore has to outlive this
    // screen.
    explicit FrmPadre(platform::DialogService &dialogs)
    {
        fpAbrir = new QPushButton(QStringLiteral("Abrir"), this);
        fpAbrir->setObjectName(QStringLiteral("fpAbrir"));
        connect(fpAbrir, &QPushButton::clicked, this, [this, &dialogs] {
            // The child lives on the stack with this screen as parent. It is destroyed at the end
            // of the handler and leaves the parent's child list then, so its output has to be
            // copied before that.
            FrmPrueba child(this);
            child.Entrada = QStringLiteral("hijo");
            // Any result but Accepted leaves this screen open and ResultadoHijo empty.
            if (dialogs.show(child) == QDialog::Accepted) {
                ResultadoHijo = child.Salida;
                accept();
            }
        });
    }

    QString ResultadoHijo;
    QPushButton *fpAbrir;
};

} // namespace tpv::screens_for_test

namespace tpv::platform {
namespace {

using screens_for_test::FrmPadre;
using screens_for_test::FrmPrueba;

TEST(DialogService, ScreenNameIsObjectNameElseBareClassName)
{
    FrmPrueba screen;
    // The meta-object gives the class name with its namespaces, tpv::screens_for_test::FrmPrueba;
    // only the last part is expected here.
    EXPECT_EQ(DialogService::screenName(screen), "FrmPrueba");
    screen.setObjectName("FrmOtroNombre");
    EXPECT_EQ(DialogService::screenName(screen), "FrmOtroNombre");
    QDialog plain;
    EXPECT_EQ(DialogService::screenName(plain), "QDialog");
}

class DialogServiceScreen : public ::testing::Test
{
protected:
    ScriptedDialogs dialogs;
};

TEST_F(DialogServiceScreen, ExpectedScreenIsShownAndAnswered)
{
    FrmPrueba screen;
    screen.Entrada = "ticket";
    bool loadedWhenAnswered = false;
    // The answer runs inside show(), while the screen is visible, so the flag captured here proves
    // that the load came before the answer. The cast holds because this expectation is for
    // FrmPrueba.
    dialogs.expect("FrmPrueba", [&](QDialog &shown) {
        loadedWhenAnswered = static_cast<FrmPrueba &>(shown).Cargado && shown.isVisible();
        // clickButton returns an answer, which is called at once on the shown screen.
        ScriptedDialogs::clickButton("fpAceptar")(shown);
    });

    EXPECT_EQ(dialogs.show(screen), QDialog::Accepted);
    EXPECT_TRUE(loadedWhenAnswered);
    EXPECT_EQ(screen.Salida, "ticket leído");
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(dialogs.shown(), QStringList{"FrmPrueba"});
    EXPECT_TRUE(dialogs.pending().isEmpty());
    EXPECT_TRUE(dialogs.failures().isEmpty());
}

TEST_F(DialogServiceScreen, ResultFollowsTheAnswer)
{
    struct Case
    {
        const char *name;
        DialogAnswer answer;
        int expected;
    };
    // An answer that does not close the screen, or an empty one, counts as a rejection, and a code
    // given to done() comes through unchanged.
    const Case cases[] = {
        {"accept", ScriptedDialogs::accept(), QDialog::Accepted},
        {"reject", ScriptedDialogs::reject(), QDialog::Rejected},
        {"outputs only", [](QDialog &) {}, QDialog::Rejected},
        {"no answer", DialogAnswer{}, QDialog::Rejected},
        {"done with a code", [](QDialog &d) { d.done(7); }, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FrmPrueba screen;
        screen.setResult(QDialog::Accepted);  // a stale result must not leak through
        dialogs.expect("FrmPrueba", c.answer);
        EXPECT_EQ(dialogs.show(screen), c.expected);
        EXPECT_FALSE(screen.isVisible());
    }
    EXPECT_TRUE(dialogs.failures().isEmpty());
}

TEST_F(DialogServiceScreen, UnexpectedScreenFailsAndIsNotShown)
{
    QStringList reported;
    // Collects the messages so the test can read them.
    dialogs.setFailureHandler([&](const QString &message) { reported << message; });
    // The wrong name on purpose: the message must name both the screen that came and the one
    // awaited, and the expectation must stay in the queue.
    dialogs.expect("FrmCobrar", ScriptedDialogs::accept());

    FrmPrueba screen;
    EXPECT_EQ(dialogs.show(screen), QDialog::Rejected);
    EXPECT_FALSE(screen.Cargado);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains("FrmPrueba")) << reported[0].toStdString();
    EXPECT_TRUE(reported[0].contains("FrmCobrar")) << reported[0].toStdString();
    EXPECT_EQ(dialogs.failures(), reported);
    EXPECT_EQ(dialogs.pending(), QStringList{"FrmCobrar"});  // still owed
    EXPECT_TRUE(dialogs.shown().isEmpty());

    FrmPrueba another;
    // With the queue emptied, the second screen must fail as well and bring the reports to two.
    dialogs.clearExpectations();
    EXPECT_EQ(dialogs.show(another), QDialog::Rejected);  // nothing expected at all
    EXPECT_EQ(reported.size(), 2);
}

TEST_F(DialogServiceScreen, ClickingWhatAUserCannotClickFails)
{
    // One button is disabled and the other does not exist. Both must be reported by name, because
    // click() on a disabled QPushButton does nothing and would pass unnoticed.
    for (const char *button : {"fpBloqueado", "fpNoExiste"}) {
        SCOPED_TRACE(button);
        FrmPrueba screen;
        dialogs.expect("FrmPrueba", ScriptedDialogs::clickButton(button));
        EXPECT_EQ(dialogs.show(screen), QDialog::Rejected);
        ASSERT_FALSE(dialogs.failures().isEmpty());
        // Failures pile up across the two rounds, so only the last one belongs to the button being
        // tried.
        EXPECT_TRUE(dialogs.failures().last().contains(button)) << dialogs.failures().last().toStdString();
        EXPECT_FALSE(screen.isVisible());
    }
}

TEST_F(DialogServiceScreen, ScreenOpenedFromAnotherScreen)
{
    FrmPadre parent(dialogs);
    int depthInChild = 0;
    // The parent's answer is still running when its click opens the child, so the second
    // expectation is used up inside the first. Depth is therefore 2 in the child and back to 0
    // after both close.
    dialogs.expect("FrmPadre", ScriptedDialogs::clickButton("fpAbrir"));
    dialogs.expect("FrmPrueba", [&](QDialog &child) {
        depthInChild = dialogs.depth();
        ScriptedDialogs::clickButton("fpAceptar")(child);
    });

    EXPECT_EQ(dialogs.show(parent), QDialog::Accepted);
    EXPECT_EQ(parent.ResultadoHijo, "hijo leído");
    EXPECT_EQ(depthInChild, 2);
    EXPECT_EQ(dialogs.depth(), 0);
    EXPECT_EQ(dialogs.shown(), (QStringList{"FrmPadre", "FrmPrueba"}));
    EXPECT_TRUE(dialogs.failures().isEmpty());
}

TEST_F(DialogServiceScreen, PendingListsScreensNotShownInOrder)
{
    dialogs.expect("FrmPrueba", ScriptedDialogs::accept());
    dialogs.expect("FrmCobrar", ScriptedDialogs::accept());
    dialogs.expect("FrmMensaje", ScriptedDialogs::accept());
    FrmPrueba screen;
    dialogs.show(screen);
    EXPECT_EQ(dialogs.pending(), (QStringList{"FrmCobrar", "FrmMensaje"}));
}

TEST_F(DialogServiceScreen, TestScriptFailsTheTestOnLeftoversAndSurprises)
{
    // The script is declared inside the block because the leftover is reported when it goes out of
    // scope. EXPECT_NONFATAL_FAILURE needs exactly one failure, with the given text in its
    // message.
    EXPECT_NONFATAL_FAILURE(
        {
            test::DialogScript script;
            script.expect("FrmCobrar", ScriptedDialogs::accept());
        },
        "FrmCobrar");
    EXPECT_NONFATAL_FAILURE(
        {
            test::DialogScript script;
            FrmPrueba screen;
            script.show(screen);
        },
        "unexpected screen FrmPrueba");
    // a describer names what the surprise was showing
    EXPECT_NONFATAL_FAILURE(
        {
            test::DialogScript script;
            script.setDescriber([](QDialog &d) { return d.windowTitle(); });
            FrmPrueba screen;
            screen.setWindowTitle(QStringLiteral("Aviso de prueba"));
            script.show(screen);
        },
        "unexpected screen FrmPrueba (expected: none): Aviso de prueba");
}

TEST(RealDialogServiceScreen, RunsTheEventLoopCentred)
{
    DialogService dialogs;
    FrmPrueba screen;
    screen.Entrada = "real";
    int depthWhileOpen = 0;
    QPoint centreWhileOpen;
    // The modal loop is running when this fires.
    QTimer::singleShot(0, [&] {
        depthWhileOpen = dialogs.depth();
        centreWhileOpen = screen.frameGeometry().center();
        // The click happens only if the screen is really modal; otherwise the screen is rejected,
        // so that the loop ends and the test fails on its result instead of hanging.
        if (QApplication::activeModalWidget() == &screen)
            screen.fpAceptar->click();
        else
            screen.reject();
    });
    EXPECT_EQ(dialogs.show(screen), QDialog::Accepted);
    EXPECT_EQ(screen.Salida, "real leído");
    EXPECT_EQ(depthWhileOpen, 1);
    EXPECT_EQ(dialogs.depth(), 0);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Allows two pixels in all, across and down, since halving odd sizes can shift a centre by
    // one.
    EXPECT_LE((centreWhileOpen - screenCentre).manhattanLength(), 2);
}

} // namespace
} // namespace tpv::platform

#include "dialog_service_test.moc"
