/*
 * Checks the message dialog and the timed notice, both fed from the application's shared state. A
 * caller stores the text and kind there, a show function opens the dialog and blocks, and the
 * one-use members are put back to their defaults afterwards. Most tests queue scripted handlers
 * and call timer ticks directly; those using RealApp run a real event loop or a dialog service
 * that throws. Several tests open a second message from inside the first, so the order in which
 * calls return matters.
 */
#include "ui/frm_mensaje.h"
#include "ui/frm_mensaje_tiempo.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "ui/mensajes_pantalla.h"
#include "support/test_app.h"
#include "ui/touch_button.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

// Answers the next FrmMensaje of the script with `answer`, given the dialog.
void expectMensaje(test::TestApp &t, std::function<void(FrmMensaje &)> answer)
{
    t.dialogs().expect(QStringLiteral("FrmMensaje"),
                       [answer](QDialog &d) { answer(static_cast<FrmMensaje &>(d)); });
}

// Handlers answer dialogs in the order they are queued, so one meant for a nested notice can be
// queued from inside the outer handler.
void expectMensajeTiempo(test::TestApp &t, std::function<void(FrmMensajeTiempo &)> answer)
{
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"),
                       [answer](QDialog &d) { answer(static_cast<FrmMensajeTiempo &>(d)); });
}

// Looks at the widget's own hidden state within its window, whether or not that window is on
// screen.
bool visible(const QWidget *w)
{
    return w->isVisibleTo(w->window());
}

// An application whose dialogs are really shown (exec on the offscreen
// platform), or whose dialog service fails.
class RealApp
{
public:
    explicit RealApp(std::unique_ptr<platform::DialogService> dialogs = {})
    {
        App::Options options;
        options.programFolder = m_folder.path();
        options.machineSettingsFolder = m_settings.path();
        options.dialogs = std::move(dialogs);
        m_app = std::make_unique<App>(std::move(options));
        InstalaPantallasMensaje(*m_app);
        // The day log's file name comes from this date: 5 March 2024 gives log_050324.dat, the
        // file log() reads.
        m_app->clock().set(QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)));
    }
    App &app() { return *m_app; }
    QString log() const
    {
        // A log that has not been written yet reads as empty text.
        return QString::fromUtf8(m_folder.read(QStringLiteral("log_050324.dat")).value_or(QByteArray()));
    }

private:
    // Members are destroyed in reverse order, so the application goes first, while its two folders
    // still exist.
    test::TempProgramFolder m_folder;
    QTemporaryDir m_settings;
    std::unique_ptr<App> m_app;
};

class FailingDialogs : public platform::DialogService
{
public:
    // Stands for a screen that cannot be opened; the text thrown is looked for later in the log.
    int show(QDialog &) override { throw std::runtime_error("sin pantalla"); }
};

TEST(FrmMensajeScreen, EachKindShowsItsButtonsAndReturnsItsAnswer)
{
    struct Case {
        short tipo;
        const char *boton;
        bool cancelarVisible;
        bool articuloVisible;
        bool respuesta;
        bool articulo;
    };
    // Kind 1 offers only accept, 2 adds cancel, and 3 offers accept and the article key. A kind
    // outside these is treated as 2, so an unexpected value still lets the user say no.
    const Case cases[] = {
        {1, "Command1", false, false, true, false},
        {2, "Command1", true, false, true, false},
        {2, "Command2", true, false, false, false},
        {3, "Command1", false, true, true, false},
        {3, "Command3", false, true, true, true},
        {7, "Command2", true, false, false, false},  // unknown kinds ask
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo << " " << c.boton);
        test::TestApp t;
        auto &dialogos = t->state<EstadoDialogos>();
        dialogos.TextoMensaje = QStringLiteral("¿Seguro?");
        dialogos.TipoMensaje = c.tipo;
        expectMensaje(t, [&](FrmMensaje &d) {
            EXPECT_EQ(d.LblMensaje->text(), "¿Seguro?");
            EXPECT_TRUE(visible(d.Command1));
            EXPECT_EQ(visible(d.Command2), c.cancelarVisible);
            EXPECT_EQ(visible(d.Command3), c.articuloVisible);
            EXPECT_FALSE(visible(d.Label1));
            EXPECT_FALSE(visible(d.Label2));
            EXPECT_FALSE(visible(d.Label3));
            // With no closing time set, the message waits for a key.
            EXPECT_FALSE(d.Timer3->isActive());
            if (c.tipo == 1) {
                EXPECT_EQ(d.Command1->geometry().center().x(), d.width() / 2);
            }
            // The keys shown stand evenly under the centred text.
            int izquierda = d.width(), derecha = 0;
            for (const QWidget *k : {static_cast<QWidget *>(d.Command1), static_cast<QWidget *>(d.Command2),
                                     static_cast<QWidget *>(d.Command3)})
                if (visible(k)) {
                    izquierda = std::min(izquierda, k->geometry().left());
                    derecha = std::max(derecha, k->geometry().right());
                }
            // Compares the free space on both sides of the visible keys. right() is the last pixel
            // inside a rectangle, hence the extra 1, and two pixels are left for rounding.
            EXPECT_LE(std::abs(izquierda - (d.width() - 1 - derecha)), 2) << izquierda << " " << derecha;
            // The name is given in different letter case on purpose: the lookup must ignore it.
            EXPECT_TRUE(EstaFormularioCargado(t.app(), QStringLiteral("frmMENSAJE")));
            ScriptedDialogs::clickButton(QString::fromLatin1(c.boton))(d);
        });
        const RespuestaMensaje r = MuestraMensajeRespuesta(t.app());
        EXPECT_EQ(r.Si, c.respuesta);
        EXPECT_EQ(r.Articulo, c.articulo);
        // The text stays after the message, but the kind goes back to 2, the one that asks.
        EXPECT_EQ(dialogos.TextoMensaje, QStringLiteral("¿Seguro?"));
        EXPECT_EQ(dialogos.TipoMensaje, 2);
        EXPECT_FALSE(EstaFormularioCargado(t.app(), QStringLiteral("FrmMensaje")));
    }
}

TEST(FrmMensajeScreen, KindIsConsumedByTheMessageDialogOnly)
{
    test::TestApp t;
    auto &dialogos = t->state<EstadoDialogos>();
    dialogos.TipoMensaje = 1;
    // The timed notice leaves the kind for the next message.
    expectMensajeTiempo(t, [&](FrmMensajeTiempo &d) {
        // Unlike the message dialog, the notice must not use up the kind set for the message that
        // follows.
        EXPECT_EQ(dialogos.TipoMensaje, 1);
        d.Timer1_Timer();
    });
    frmmensajetiemposhow(t.app());
    expectMensaje(t, [](FrmMensaje &d) {
        EXPECT_FALSE(visible(d.Command2));
        d.Command1->click();
    });
    MuestraMensaje(t.app());
    // The kind was not set again, so this second message falls back to 2 and has a cancel key.
    expectMensaje(t, [](FrmMensaje &d) {
        EXPECT_TRUE(visible(d.Command2));
        d.Command2->click();
    });
    MuestraMensaje(t.app());
}

TEST(FrmMensajeScreen, SecondLineShowsWhileSet)
{
    test::TestApp t;
    t->state<EstadoFrmMensaje>().Texto2 = QStringLiteral("Mesa 4");
    expectMensaje(t, [](FrmMensaje &d) {
        EXPECT_TRUE(visible(d.Label2));
        EXPECT_EQ(d.Label2->text(), "Mesa 4");
        d.accept();
    });
    // accept() without any key counts as yes.
    EXPECT_TRUE(MuestraMensaje(t.app()));
}

TEST(FrmMensajeScreen, ImportantMessageShowsItsButtonsAfterAFiveSecondCountdown)
{
    test::TestApp t;
    auto &estado = t->state<EstadoFrmMensaje>();
    // The flag holds for one message; it is read on opening and is false again once the call
    // returns.
    estado.EsImportante = true;
    expectMensaje(t, [](FrmMensaje &d) {
        EXPECT_TRUE(visible(d.Label1));
        EXPECT_EQ(d.Label1->text(), "¡¡ AVISO IMPORTANTE !!");
        EXPECT_FALSE(visible(d.Command1));  // a tap cannot answer yet
        EXPECT_TRUE(visible(d.Label3));
        EXPECT_TRUE(d.Timer1->isActive());
        EXPECT_EQ(d.Timer1->interval(), 1000);
        QStringList shown{d.Label3->text()};
        // Four ticks take the label from 5 to 1 with the keys still hidden. The fifth clears the
        // label, stops the timer and shows the row of keys.
        for (int tick = 0; tick < 4; ++tick) {
            d.Timer1_Timer();
            shown << d.Label3->text();
            EXPECT_FALSE(visible(d.filaBotones));
        }
        EXPECT_EQ(shown, QStringList({"5", "4", "3", "2", "1"}));
        d.Timer1_Timer();
        EXPECT_TRUE(visible(d.filaBotones));
        EXPECT_TRUE(d.Label3->text().isEmpty());
        EXPECT_FALSE(d.Timer1->isActive());
        ScriptedDialogs::clickButton(QStringLiteral("Command2"))(d);
    });
    EXPECT_FALSE(MuestraMensaje(t.app()));
    EXPECT_FALSE(estado.EsImportante);
}

TEST(FrmMensajeScreen, TimedCloseAnswersAsAceptarEvenDuringTheCountdown)
{
    // One time runs out before the five-second countdown and the other after it. 40 seconds is
    // 40000 ms, more than a short holds, so the product must be computed as an int.
    for (short segundos : {3, 40}) {
        SCOPED_TRACE(segundos);
        test::TestApp t;
        auto &estado = t->state<EstadoFrmMensaje>();
        estado.EsImportante = true;
        estado.miTiempo = segundos;
        expectMensaje(t, [&](FrmMensaje &d) {
            EXPECT_TRUE(d.Timer3->isActive());
            EXPECT_EQ(d.Timer3->interval(), segundos * 1000);
            EXPECT_FALSE(visible(d.filaBotones));
            // The close answers yes although no key has been visible yet, and it has to stop the
            // countdown as well.
            d.Timer3_Timer();
            EXPECT_FALSE(d.isVisible());
            EXPECT_FALSE(d.Timer1->isActive());
        });
        EXPECT_TRUE(MuestraMensaje(t.app()));
        EXPECT_EQ(estado.miTiempo, 0);
        EXPECT_FALSE(estado.EsImportante);
    }
}

TEST(FrmMensajeScreen, ANewerMessageReplacesTheOpenOneAndKeepsItsMembers)
{
    // The replaced question was never answered: whatever the newer one is
    // answered (a notice's "Aceptar" included), its caller reads no.
    for (const char *boton : {"Command1", "Command2", "Command3"}) {
        SCOPED_TRACE(boton);
        test::TestApp t;
        auto &dialogos = t->state<EstadoDialogos>();
        auto &estado = t->state<EstadoFrmMensaje>();
        // Set once for both messages: the replaced one must leave it alone, so that the newer one
        // also closes by itself.
        estado.miTiempo = 2;
        dialogos.TextoMensaje = QStringLiteral("primero");
        dialogos.TipoMensaje = 3;
        bool primeroCerrado = false;
        RespuestaMensaje segunda;
        expectMensaje(t, [&](FrmMensaje &primero) {
            // Another window's timer asks a question meanwhile.
            dialogos.TextoMensaje = QStringLiteral("segundo");
            // The article key is shown only for kind 3, so the case that presses it needs that
            // kind.
            dialogos.TipoMensaje = std::string_view(boton) == "Command3" ? 3 : 2;
            expectMensaje(t, [&](FrmMensaje &segundo) {
                // The first dialog must already be closed, with its timer stopped, when the second
                // appears; otherwise its timer could still answer a question no longer shown.
                primeroCerrado = !primero.isVisible();
                EXPECT_FALSE(primero.Timer3->isActive());
                EXPECT_EQ(segundo.LblMensaje->text(), "segundo");
                EXPECT_EQ(segundo.Timer3->interval(), 2000);  // not reset by the replaced one
                ScriptedDialogs::clickButton(QString::fromLatin1(boton))(segundo);
            });
            // This call runs inside the first dialog's handler, so the second answer is complete
            // before the first call returns.
            segunda = MuestraMensajeRespuesta(t.app());
        });
        const RespuestaMensaje primera = MuestraMensajeRespuesta(t.app());
        EXPECT_TRUE(primeroCerrado);
        // The first caller must not receive the yes given to the second question.
        EXPECT_FALSE(primera.Si);
        EXPECT_FALSE(primera.Articulo);
        EXPECT_EQ(segunda.Si, std::string_view(boton) != "Command2");
        EXPECT_EQ(segunda.Articulo, std::string_view(boton) == "Command3");
        EXPECT_EQ(estado.miTiempo, 0);
    }
}

TEST(FrmMensajeScreen, RealShowWaitsForTheButtonAndNestsANewerMessage)
{
    RealApp r;
    App &app = r.app();
    auto &dialogos = app.state<EstadoDialogos>();
    QStringList pasos;
    // Scheduled before the message opens, because MuestraMensaje blocks; the timer then fires
    // inside that message's event loop.
    QTimer::singleShot(20, [&] {
        FrmMensaje *primero = app.state<FrmMensajeAbierto>().Abierto;
        ASSERT_NE(primero, nullptr);
        pasos << QStringLiteral("primero abierto");
        // The second timer is set before the nested call for the same reason, and by the time it
        // fires the open message is the newer one.
        QTimer::singleShot(20, [&] {
            FrmMensaje *segundo = app.state<FrmMensajeAbierto>().Abierto;
            ASSERT_NE(segundo, nullptr);
            pasos << (primero->isVisible() ? QStringLiteral("primero visible") : QStringLiteral("primero cerrado"));
            segundo->Command1->click();
        });
        if (MuestraMensaje(app))
            pasos << QStringLiteral("segundo respondido");
    });
    dialogos.TextoMensaje = QStringLiteral("¿Cobrar la mesa?");
    if (!MuestraMensaje(app))
        pasos << QStringLiteral("primero vuelve sin respuesta");
    // The first dialog closes as soon as the second opens, yet its call returns last, since the
    // second call runs on top of it.
    EXPECT_EQ(pasos, QStringList({"primero abierto", "primero cerrado", "segundo respondido",
                                  "primero vuelve sin respuesta"}));
    EXPECT_FALSE(EstaFormularioCargado(app, QStringLiteral("FrmMensaje")));
}

TEST(FrmMensajeScreen, FailureToShowIsLoggedAndAnswersNo)
{
    RealApp r(std::make_unique<FailingDialogs>());
    auto &dialogos = r.app().state<EstadoDialogos>();
    dialogos.TextoMensaje = QStringLiteral("No hay papel");
    // Even for the kind with an article key, a failure leaves both parts of the answer false.
    dialogos.TipoMensaje = 3;
    const RespuestaMensaje respuesta = MuestraMensajeRespuesta(r.app());
    EXPECT_FALSE(respuesta.Si);
    EXPECT_FALSE(respuesta.Articulo);
    frmmensajetiemposhow(r.app());
    const QStringList lineas = r.log().split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    // The failed message writes two lines, the failure and the text the user did not see. The
    // notice writes one, with the exception's text. Only the line endings are compared.
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_TRUE(lineas[0].endsWith(" Fallo al mostrar mensaje"));
    EXPECT_TRUE(lineas[1].endsWith(" No hay papel"));
    EXPECT_TRUE(lineas[2].endsWith(" frmmensajetiemposhow sin pantalla"));
}

TEST(FrmMensajeScreen, TimedNoticeStaysOneOrFiftySeconds)
{
    struct Case {
        bool masTiempo;
        int intervalo;
    };
    for (const Case c : {Case{false, 1000}, Case{true, 50000}}) {
        SCOPED_TRACE(c.masTiempo);
        test::TestApp t;
        t->state<EstadoDialogos>().TextoMensaje = QStringLiteral("Mesa cerrada");
        t->state<EstadoFrmMensajeTiempo>().MasTiempo = c.masTiempo;
        expectMensajeTiempo(t, [&](FrmMensajeTiempo &d) {
            EXPECT_EQ(d.LblMensaje->text(), "Mesa cerrada");
            EXPECT_FALSE(visible(d.Label1));
            EXPECT_TRUE(d.Timer1->isActive());
            // The interval is checked and the tick called by hand, so the fifty-second case costs
            // no time.
            EXPECT_EQ(d.Timer1->interval(), c.intervalo);
            d.Timer1_Timer();
            EXPECT_FALSE(d.isVisible());
        });
        frmmensajetiemposhow(t.app());
        EXPECT_FALSE(t->state<EstadoFrmMensajeTiempo>().MasTiempo);
    }
}

TEST(FrmMensajeScreen, KitchenNoticeClosesItselfAfterATenthOfASecond)
{
    RealApp r;
    App &app = r.app();
    app.state<EstadoDialogos>().TextoMensaje = QStringLiteral("Productos en su lugar de Preparación");
    // Asks for the long time on purpose: for this text the short close must win, and the flag must
    // still be cleared.
    app.state<EstadoFrmMensajeTiempo>().MasTiempo = true;
    bool esperaVisible = false;
    // Looks after 30 ms, while the notice is still open, for the label asking to wait.
    QTimer::singleShot(30, [&] {
        if (FrmMensajeTiempo *d = app.state<FrmMensajeTiempoAbierto>().Abierto)
            esperaVisible = d->Label1->isVisible() && d->Label1->text() == "Espere por favor ...";
    });
    QElapsedTimer reloj;
    reloj.start();
    frmmensajetiemposhow(app);
    // A loose bound that allows for a slow machine but still rules out both the one-second and the
    // fifty-second time.
    EXPECT_LT(reloj.elapsed(), 1000);
    EXPECT_TRUE(esperaVisible);
    EXPECT_FALSE(app.state<EstadoFrmMensajeTiempo>().MasTiempo);
}

TEST(FrmMensajeScreen, SecondTimedNoticeWaitsAndReplacesTheOpenOne)
{
    test::TestApp t;
    auto &dialogos = t->state<EstadoDialogos>();
    t->state<EstadoFrmMensajeTiempo>().MasTiempo = true;
    dialogos.TextoMensaje = QStringLiteral("Uno");
    qint64 espera = 0;
    expectMensajeTiempo(t, [&](FrmMensajeTiempo &primero) {
        // The text is changed while the first notice is open, so the second picks up "Dos" when it
        // is shown.
        dialogos.TextoMensaje = QStringLiteral("Dos");
        expectMensajeTiempo(t, [&](FrmMensajeTiempo &segundo) {
            EXPECT_FALSE(primero.isVisible());
            EXPECT_EQ(segundo.LblMensaje->text(), "Dos");
            EXPECT_EQ(segundo.Timer1->interval(), 50000);  // the replaced one kept MasTiempo
            segundo.Timer1_Timer();
        });
        // The scripted handler answers at once, so nearly all the time measured is the pause made
        // before replacing an open notice.
        QElapsedTimer reloj;
        reloj.start();
        frmmensajetiemposhow(t.app());
        espera = reloj.elapsed();
    });
    frmmensajetiemposhow(t.app());
    EXPECT_GE(espera, 250);
    // The flag outlives the replaced notice and is cleared only after the one that took its place.
    EXPECT_FALSE(t->state<EstadoFrmMensajeTiempo>().MasTiempo);
    EXPECT_FALSE(EstaFormularioCargado(t.app(), QStringLiteral("FrmMensajeTiempo")));
}

} // namespace
} // namespace tpv
