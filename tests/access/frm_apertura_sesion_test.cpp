/*
 * Drives the session lock screens, by keypad and by fingerprint, through scripted dialogs and
 * checks what they answer and what they open. A shared base holds the test application, the
 * recorded power requests and a local TCP listener that stands for the internet. Tests set state
 * flags first, then call muestra() or muestraHuella(), which script the screen, let the test
 * script the dialogs nested in it, show it and keep its answer in `resultado`. A hand-over to the
 * shutdown is checked and closed at once, so the shutdown sequence itself does not run here.
 */
#include "access/frm_apagar.h"
#include "access/frm_apertura_sesion.h"
#include "access/frm_apertura_sesion_huella.h"
#include "rights/lector_huellas.h"
#include "core/ajustes_maquina.h"
#include "rights/operadores_huella.h"
#include "core/data_environment.h"
#include "core/fechas.h"
#include "rights/grupos_usuarios.h"
#include "core/mensajes.h"
#include "core/sistema.h"
#include "energia_falsa.h"
#include "state/estado_transferencias.h"
#include "state/parametros_cierre.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QDialog>
#include <QLabel>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

// Not derived from a googletest class, so that the fixtures below can combine it with Test,
// TestWithParam or the database engine fixture without inheriting Test twice.
class AperturaSesionBase
{
protected:
    AperturaSesionBase()
    {
        // Runs before any screen is built. Saving "SI" makes the countdown and the question about
        // powering off the default here; a test wanting the other behaviour saves "NO" over it.
        test::EnergiaFalsa::instala(t.app(), registro);
        t->state<EstadoDialogos>().TextoMensaje = QStringLiteral("Clave");
        // An installation that powers its machine off at the end of the day.
        kAjusteApagarEquipo.guarda(t.app(), QStringLiteral("SI"));
    }
    // Shows the keypad; the screens it opens itself are expected by
    // `antes`. Its answer is left in `resultado`.
    int muestra(std::function<void(FrmAperturaSesion &)> pasos, std::function<void()> antes = {})
    {
        // The lock screen is scripted before `antes` scripts the screens it opens. The handler
        // captures by reference, which works because it runs inside show(), while `pasos` and
        // `this` are still alive.
        t.dialogs().expect(QStringLiteral("FrmAperturaSesion"), [&](QDialog &d) {
            auto &f = static_cast<FrmAperturaSesion &>(d);
            EXPECT_TRUE(f.Resultado().Respuesta.isEmpty());
            // This tick is run by hand so that the steps need not wait for Timer2.
            f.Timer2_Timer();
            pasos(f);
        });
        if (antes)
            antes();
        FrmAperturaSesion f(t.app());
        const int r = t->dialogs().show(f);
        // The answer is copied out because the screen is destroyed when this function returns. The
        // dialog code alone is not enough: leaving and handing over both give Rejected.
        resultado = f.Resultado();
        return r;
    }
    ResultadoAperturaSesion resultado;
    void preguntaApagar(bool si, const QString &pregunta = QStringLiteral("¿Desea apagar el equipo?"))
    {
        // `si` and `pregunta` are captured by value since the handler runs after this function has
        // returned.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, si, pregunta](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, pregunta);
            si ? d.accept() : d.reject();
        });
    }
    // The shutdown screen the lock screen hands over to, checked and closed.
    void esperaApagado(bool transferencia)
    {
        t.dialogs().expect(QStringLiteral("FrmApagar"), [transferencia](QDialog &d) {
            auto &apagado = static_cast<FrmApagar &>(d);
            // The timer is stopped first, so the shutdown sequence cannot start while the screen
            // is being checked.
            apagado.Timer1->stop();
            // NoCopia false means that a hand-over from the lock screen keeps the backup.
            EXPECT_FALSE(apagado.NoCopia);
            EXPECT_EQ(apagado.SalirTrasferencias, transferencia);
            d.reject();
        });
    }
    // The internet check answers yes (a local listener) or no (a closed port).
    void internet(bool hay)
    {
        // Starting the listener once lets a test call this again without failing on a second
        // listen. The system picks the port, so it is known only after listen() and is read below
        // for the setting.
        if (hay && !servidor.isListening()) {
            ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
        }
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                         QStringLiteral("HostInternet"),
                                         hay ? QStringLiteral("127.0.0.1:%1").arg(servidor.serverPort())
                                             : QStringLiteral("127.0.0.1:1"));
    }
    QString log() const
    {
        // A log that was not written reads as empty text, so a check for a message in it fails
        // plainly.
        return QString::fromUtf8(t.folder().read(QStringLiteral("log_050324.dat")).value_or(QByteArray()));
    }

    // Mutable because log() is const but reads through the test folder.
    mutable test::TestApp t;
    QStringList registro;
    QTcpServer servidor;
};

class AperturaSesionScreen : public AperturaSesionBase, public ::testing::Test {};

// Digits with an optional decimal comma pass, even with nothing before the comma, and come back
// exactly as typed: "12,5" stays "12,5". An empty entry, a letter, a point or a sign is refused:
// the screen stays open, the text is selected and the answer stays empty.
TEST_F(AperturaSesionScreen, OnlyANumericEntryIsAccepted)
{
    const struct {
        const char *entrada;
        bool aceptada;
    } casos[] = {{"0042", true}, {"12,5", true}, {",5", true}, {"", false}, {"12a", false}, {"1.5", false}, {"-3", false}};
    for (const auto &c : casos) {
        const QString entrada = QString::fromUtf8(c.entrada);
        const int r = muestra([&](FrmAperturaSesion &f) {
            f.txtCantidad->setText(entrada);
            f.AceptarAperturaSesion();
            EXPECT_EQ(f.isVisible(), !c.aceptada) << c.entrada;
            if (!c.aceptada) {
                EXPECT_EQ(f.txtCantidad->selectedText(), entrada) << c.entrada;
            }
        });
        EXPECT_EQ(r, c.aceptada ? QDialog::Accepted : QDialog::Rejected) << c.entrada;
        EXPECT_EQ(resultado.Respuesta, c.aceptada ? entrada : QString()) << c.entrada;
    }
}

// The refusal leaves "12a" selected, so the 7 replaces it whole and the 0 is appended, giving
// "70". Aceptarr[1] then removes the last digit, leaving "7", and Aceptarr[0] accepts it.
TEST_F(AperturaSesionScreen, AfterARefusedEntryADigitReplacesIt)
{
    muestra([](FrmAperturaSesion &f) {
        EXPECT_EQ(f.txtCantidad->echoMode(), QLineEdit::Password);
        f.txtCantidad->setText(QStringLiteral("12a"));
        f.AceptarAperturaSesion();
        f.Numeros[7]->click();
        f.Numeros[0]->click();
        EXPECT_EQ(f.txtCantidad->text(), QStringLiteral("70"));
        f.Aceptarr[1]->click();
        EXPECT_EQ(f.txtCantidad->text(), QStringLiteral("7"));
        f.Aceptarr[0]->click();
    });
    EXPECT_EQ(resultado.Respuesta, QStringLiteral("7"));
}

TEST_F(AperturaSesionScreen, ExitAnsweredNoLeavesSalir)
{
    const int r = muestra([](FrmAperturaSesion &f) {
        // The exit key shows the power sign of the exit dialog's key.
        EXPECT_EQ(f.cmdSalir->picture().toImage(), ui::FrmDibujosMesas::Menosusado(1).toImage());
        f.cmdSalir->click();
    }, [this] { preguntaApagar(false); });
    EXPECT_EQ(r, QDialog::Rejected);
    // Answering no still closes the lock. "SALIR" in the answer tells the caller that the exit key
    // was used, as the dialog code is the same Rejected as in a hand-over.
    EXPECT_EQ(resultado.Respuesta, QStringLiteral("SALIR"));
    EXPECT_FALSE(resultado.Apagado);
}

TEST_F(AperturaSesionScreen, ExitAnsweredYesHandsOverToTheShutdown)
{
    const int r = muestra([](FrmAperturaSesion &f) { f.cmdSalir->click(); }, [this] {
        preguntaApagar(true);
        esperaApagado(false);
    });
    EXPECT_EQ(r, QDialog::Rejected);
    // A hand-over is told by Apagado alone; the answer stays empty, unlike the "SALIR" of the test
    // above.
    EXPECT_TRUE(resultado.Respuesta.isEmpty());
    EXPECT_TRUE(resultado.Apagado);
}

TEST_F(AperturaSesionScreen, HiddenExitWithoutTransfersLeavesOnlyACredential)
{
    t->state<EstadoFrmAperturaSesion>().OcultaSalir = true;
    t->state<EstadoFrmAperturaSesion>().ESTOYENZETA = true;  // without ApagadoRapido: an ordinary load
    muestra([](FrmAperturaSesion &f) {
        EXPECT_FALSE(f.cmdSalir->isVisible());
        EXPECT_FALSE(f.CmdTrasferencia->isVisible());
        // The countdown stays off although the base saved "SI", because with the exit hidden there
        // is no exit key for it to press.
        EXPECT_FALSE(f.Timer1->isActive());
        EXPECT_TRUE(f.Label2->text().isEmpty());
        f.txtCantidad->setText(QStringLiteral("1"));
        f.AceptarAperturaSesion();
    });
    const auto &banderas = t->state<EstadoFrmAperturaSesion>();
    // The two flags live differently: OcultaSalir survives the showing, while ESTOYENZETA is reset
    // by the load even when it led to nothing, so it cannot affect a later opening.
    EXPECT_TRUE(banderas.OcultaSalir) << "kept for the next showing";
    EXPECT_FALSE(banderas.ESTOYENZETA) << "consumed by the load";
}

TEST_F(AperturaSesionScreen, TheCountdownHandsOverOnItsTwentiethTick)
{
    const int r = muestra([](FrmAperturaSesion &f) {
        EXPECT_TRUE(f.Timer1->isActive());
        EXPECT_EQ(f.Timer1->interval(), 2000);
        EXPECT_EQ(f.Label2->text(), QStringLiteral("Auto pulsacion en 20 segundos"));
        f.Timer1_Timer();
        EXPECT_EQ(f.Label2->text(), QStringLiteral("Auto pulsacion en 19 segundos"));
        // The first tick took the count from 20 to 19. These eighteen, numbered 2 to 19, bring it
        // to 1 with the screen still open, and the twentieth closes it.
        for (int i = 2; i <= 19; ++i)
            f.Timer1_Timer();
        EXPECT_EQ(f.Label2->text(), QStringLiteral("Auto pulsacion en 1 segundos"));
        EXPECT_TRUE(f.isVisible());
        f.Timer1_Timer();
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(f.Timer1->isActive());
    }, [this] { esperaApagado(false); });
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_TRUE(resultado.Apagado);
}

// Where the installation does not power its machine off, nothing counts down
// on the closed session, and the exit key offers to close the program.
TEST_F(AperturaSesionScreen, WithoutThePowerOffSettingNothingCountsDown)
{
    // Replaces the "SI" saved by the base, and must come before the screen is built, as the load
    // decides whether to count down.
    kAjusteApagarEquipo.guarda(t.app(), QStringLiteral("NO"));
    const int r = muestra([](FrmAperturaSesion &f) {
        EXPECT_FALSE(f.Timer1->isActive());
        EXPECT_TRUE(f.Label2->text().isEmpty());
        EXPECT_TRUE(f.cmdSalir->isVisible());
        f.cmdSalir->click();
    }, [this] {
        // Just the question differs from the power-off installation. A yes goes to the same
        // shutdown screen, which itself ends the program or powers the machine off according to
        // the setting.
        preguntaApagar(true, QStringLiteral("¿Desea cerrar el programa?"));
        esperaApagado(false);
    });
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_TRUE(resultado.Apagado);
}

TEST_F(AperturaSesionScreen, WithoutInternetTheTransferIsNotOfferedAndTheSatIsWarned)
{
    internet(false);
    // PoderComunicar asks for the transfer key, but the key is offered only if the internet check
    // succeeds. Here it fails, so the exit key is shown in its place.
    t->state<EstadoFrmAperturaSesion>().PoderComunicar = true;
    muestra([](FrmAperturaSesion &f) {
        EXPECT_EQ(f.Label3->text(), QStringLiteral("Sin conexión a INTERNET"));
        EXPECT_FALSE(f.CmdTrasferencia->isVisible());
        EXPECT_TRUE(f.cmdSalir->isVisible());
        f.txtCantidad->setText(QStringLiteral("1"));
        f.AceptarAperturaSesion();
    }, [this] {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                      QStringLiteral("NO hay internet, no se puede comunicar\rAvisen al S.A.T. lo antes posible"));
            d.accept();
        });
    });
    EXPECT_TRUE(log().contains(QStringLiteral("No hay internet")));
    // muestra() has destroyed the screen by now, so this sees the flag as the next opening would
    // find it.
    EXPECT_FALSE(t->state<EstadoFrmAperturaSesion>().PoderComunicar) << "cleared when the screen goes";
}

TEST_F(AperturaSesionScreen, TheTransferKeyHandsOverWithoutClosingTheLock)
{
    internet(true);
    t->state<EstadoFrmAperturaSesion>().PoderComunicar = true;
    muestra([this](FrmAperturaSesion &f) {
        ASSERT_TRUE(f.CmdTrasferencia->isVisible());
        EXPECT_FALSE(f.cmdSalir->isVisible());
        EXPECT_TRUE(f.Label1->isVisible());
        // Scripted before the click, because the shutdown screen opens inside it; when click()
        // returns that screen has been closed and the checks below see the result.
        esperaApagado(true);
        f.CmdTrasferencia->click();
        // Unlike the exit key, the transfer key leaves the lock up, so the till stays closed to
        // anyone without a credential.
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(registro.contains(QStringLiteral("pausa 1000")));
    });
    EXPECT_TRUE(log().contains(QStringLiteral("No existe trasferencias o se cambiaron de nombre")));
}

// The script is written out here because muestra() runs a Timer2 tick and keypad steps, while this
// screen has already handed over by the time its handler is called.
TEST_F(AperturaSesionScreen, AfterAZClosingWithQuickShutdownItHandsOverWhileLoading)
{
    t->state<ParametrosCierre>().ApagadoRapido = true;
    t->state<EstadoFrmAperturaSesion>().ESTOYENZETA = true;
    // The hand-over comes from the load, before the script's answer.
    t.dialogs().expect(QStringLiteral("FrmAperturaSesion"), [](QDialog &d) {
        auto &lock = static_cast<FrmAperturaSesion &>(d);
        // isVisibleTo() tells whether a widget would show if its frame did. Plain isVisible()
        // would be false for both, since the lock itself is already closed.
        EXPECT_TRUE(lock.Label4->isVisibleTo(lock.FrameCentrado));
        EXPECT_FALSE(lock.txtCantidad->isVisibleTo(lock.FrameCentrado));
        EXPECT_FALSE(lock.isVisible()) << "closed by the hand-over";
    });
    esperaApagado(false);
    FrmAperturaSesion f(t.app());
    EXPECT_EQ(t->dialogs().show(f), QDialog::Rejected);
    EXPECT_TRUE(f.Resultado().Apagado);
    EXPECT_FALSE(t->state<EstadoFrmAperturaSesion>().ESTOYENZETA);
}

// ---------------------------------------------------------------- transfer countdown window

struct CasoVentana {
    // `hora` is the time put on the test clock, `desde` and `hasta` the shutdown hours as the
    // installation writes them, and `periodo` the interval expected in Timer1, in milliseconds.
    const char *hora;
    const char *desde;
    const char *hasta;
    int periodo;
};

class VentanaTransferenciaScreen : public AperturaSesionBase, public ::testing::TestWithParam<CasoVentana> {};

TEST_P(VentanaTransferenciaScreen, InsideTheShutdownHoursTheCountdownRunsThrough)
{
    const CasoVentana &c = GetParam();
    // The transfer key, and with it this countdown, needs the internet check to succeed.
    internet(true);
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime::fromString(QString::fromUtf8(c.hora), QStringLiteral("HH:mm:ss"))));
    t->state<EstadoTransferencias>().TrasfCierreCaja = true;
    t->state<HorasApagado>() = {QString::fromUtf8(c.desde), QString::fromUtf8(c.hasta)};
    t->state<EstadoFrmAperturaSesion>().PoderComunicar = true;
    t->state<EstadoFrmAperturaSesion>().OcultaSalir = true;  // the transfer countdown runs all the same
    muestra([&](FrmAperturaSesion &f) {
        EXPECT_TRUE(f.CmdTrasferencia->isVisible());
        EXPECT_EQ(f.Timer1->interval(), c.periodo);
        // At an interval of 1 the twenty ticks would be over almost at once and open a shutdown
        // screen that is not scripted here, so the timer is stopped before the entry is accepted.
        f.Timer1->stop();
        f.txtCantidad->setText(QStringLiteral("1"));
        f.AceptarAperturaSesion();
    });
}

// With hours from 20:00 to 5:00 the range crosses midnight and both ends are left out, to the
// minute: 20:00:59 still counts as 20:00 and keeps 2000, while 20:01:00 gives 1; 04:59:00 gives 1
// and 05:00:00 is back to 2000. Noon lies outside. With both hours blank the interval stays at
// 2000.
INSTANTIATE_TEST_SUITE_P(Horas, VentanaTransferenciaScreen,
                         ::testing::Values(CasoVentana{"20:00:59", "20:00", "5:00", 2000},
                                           CasoVentana{"05:00:00", "20:00", "5:00", 2000},
                                           CasoVentana{"12:00:00", "20:00", "5:00", 2000},
                                           CasoVentana{"20:01:00", "20:00", "5:00", 1},
                                           CasoVentana{"04:59:00", "20:00", "5:00", 1},
                                           CasoVentana{"10:00:00", "", "", 2000},
                                           CasoVentana{"10:00:00", "13:00", "15:00", 1}));

// ---------------------------------------------------------------- opener

TEST_F(AperturaSesionScreen, TheOpenerHandsBackTheGroupOfAKnownUser)
{
    // The first entry is left blank and the group sits in the second, found by its code "7".
    t->state<EstadoGruposUsuarios>().ListaGruposUsuarios = {
        {}, {{}, {}, QStringLiteral("7"), QStringLiteral("AVANZADOS")}};
    // A known code is exchanged for the name of its group, "7" for AVANZADOS. An unknown one comes
    // back as typed, "99", so the caller still has to judge it.
    for (const auto &[codigo, esperado] : {std::pair{"7", "AVANZADOS"}, std::pair{"99", "99"}}) {
        t.dialogs().expect(QStringLiteral("FrmAperturaSesion"), [&](QDialog &d) {
            auto &f = static_cast<FrmAperturaSesion &>(d);
            EXPECT_TRUE(f.OcultaSalir);
            EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("Abra la sesión"));
            f.txtCantidad->setText(QString::fromUtf8(codigo));
            f.AceptarAperturaSesion();
        });
        EXPECT_EQ(MuestraAperturaSesion(t.app(), true, false, false, QStringLiteral("Abra la sesión")).Respuesta,
                  QString::fromUtf8(esperado));
    }
}

// ---------------------------------------------------------------- the on-line terminals row

class AperturaSesionEquipoScreen : public test::EngineTest, public AperturaSesionBase {};

TEST_P(AperturaSesionEquipoScreen, LeavingTakesThisTillOffTheOnlineTerminals)
{
    // The screen must work on the same database that db() fills and reads, or its deletion would
    // not be seen.
    t.connectMain(connectionString());
    // The till's name comes from DameNombreEquipo(), so the row matches on whatever machine the
    // test runs. The second row shows that the deletion is limited to this till.
    for (const QString &equipo : {DameNombreEquipo(t.app()), QStringLiteral("OTRA")})
        db().execute(QStringLiteral("INSERT INTO EquiposRedOnline (NombreEquipo) VALUES (?)"), {equipo});
    // The question is answered no, so the row goes on leaving the lock and does not depend on a
    // shutdown.
    muestra([](FrmAperturaSesion &f) { f.salir(); }, [this] { preguntaApagar(false); });
    const db::Recordset quedan = db().query(QStringLiteral("SELECT NombreEquipo FROM EquiposRedOnline"));
    // Stops the test unless exactly one row is left, as the next line reads the name from the
    // current row.
    ASSERT_EQ(quedan.recordCount(), 1);
    EXPECT_EQ(quedan.text(QStringLiteral("NombreEquipo")), QStringLiteral("OTRA"));
}

TPV_ENGINE_TEST_SUITE(AperturaSesionEquipoScreen);

// ---------------------------------------------------------------- fingerprint variant

// A reader whose captured finger matches a template holding the same bytes.
class LectorFalso : public LectorHuellas
{
public:
    // Comparing bytes makes each match predictable: a captured "eva-3" fits the template built
    // from "eva-3" and no other in the fixture.
    bool verifica(const QByteArray &muestra, const PlantillaHuella &plantilla) const override
    {
        return muestra == plantilla.Datos;
    }
};

class AperturaSesionHuellaScreen : public AperturaSesionBase, public ::testing::Test
{
protected:
    AperturaSesionHuellaScreen()
    {
        // The member below has its initializer run before this body, so the reader already exists.
        // It is shared with the application's state, and the tests keep it to send captures.
        t->state<EstadoLectorHuellas>().Lector = lector;
        auto plantilla = [](const char *bytes) { return std::make_shared<const PlantillaHuella>(PlantillaHuella{bytes}); };
        OperadorHuella luis;
        luis.Codigo = 2;
        luis.Nombre = QStringLiteral("LUIS");
        luis.Grupo = QStringLiteral("OPERADORES");
        luis.Huellas[1] = plantilla("luis");
        OperadorHuella eva;
        eva.Codigo = 5;
        eva.Nombre = QStringLiteral("EVA");
        eva.Grupo = QStringLiteral("AVANZADOS");
        eva.Tarjeta1 = QStringLiteral("555");
        eva.Huellas[1] = plantilla("eva-1");
        // EVA has templates at 1 and 3 and none at 2, so finding "eva-3" means getting past both a
        // template that does not match and an empty place.
        eva.Huellas[3] = plantilla("eva-3");
        // LUIS comes first, so a finger of EVA's is tried against his template before any of hers.
        t->state<EstadoOperadoresHuella>().ListaOperadoresHuella = {luis, eva};
    }
    // Same order as muestra(), without the Timer2 tick or the check for an empty answer.
    int muestraHuella(std::function<void(FrmAperturaSesionHuella &)> pasos, std::function<void()> antes = {})
    {
        t.dialogs().expect(QStringLiteral("FrmAperturaSesionHuella"),
                           [&](QDialog &d) { pasos(static_cast<FrmAperturaSesionHuella &>(d)); });
        if (antes)
            antes();
        FrmAperturaSesionHuella f(t.app());
        const int r = t->dialogs().show(f);
        resultado = f.Resultado();
        return r;
    }
    std::shared_ptr<LectorFalso> lector = std::make_shared<LectorFalso>();
};

TEST_F(AperturaSesionHuellaScreen, ALaterTemplateOfAnOperatorStillRecognisesTheFinger)
{
    const int r = muestraHuella([this](FrmAperturaSesionHuella &f) {
        int estado = 0;
        // The reader reports through a pointer to a local variable, so the screen has to handle
        // the capture and write the result before emit returns.
        emit lector->capturaCompleta(QByteArrayLiteral("eva-3"), &estado);
        EXPECT_EQ(estado, 1) << "the templates tried before the match were rejected";
        EXPECT_EQ(f.LblNombre->text(), QStringLiteral("EVA"));
        EXPECT_TRUE(f.isVisible()) << "closed by TmrSalida";
        EXPECT_TRUE(f.TmrSalida->isActive());
        // Recognition only starts TmrSalida, which leaves the name on view for a while. The tick
        // is run by hand to close the screen without waiting.
        f.TmrSalida_Timer();
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(resultado.Respuesta, QStringLiteral("AVANZADOS"));
    EXPECT_FALSE(resultado.Apagado);
    // The answer carries just the group; who was recognised is left in the shared state.
    EXPECT_EQ(t->state<EstadoOperadoresHuella>().OperadorIdentificado.Nombre, QStringLiteral("EVA"));
}

TEST_F(AperturaSesionHuellaScreen, AnUnknownFingerOrCredentialIsRefusedAndACardGivesItsGroup)
{
    const int r = muestraHuella([this](FrmAperturaSesionHuella &f) {
        int estado = 0;
        emit lector->capturaCompleta(QByteArrayLiteral("nadie"), &estado);
        EXPECT_EQ(f.LblNombre->text(), QStringLiteral("No hay huellas registradas"));
        EXPECT_EQ(estado, 1);
        // The unknown credential must not start the closing timer, and it is left selected so that
        // the next entry replaces it.
        f.txtCantidad->setText(QStringLiteral("999"));
        f.AceptarAperturaSesion();
        EXPECT_FALSE(f.TmrSalida->isActive());
        EXPECT_EQ(f.txtCantidad->selectedText(), QStringLiteral("999"));
        // "555" is EVA's Tarjeta1. It takes the same way out as a finger: the timer closes the
        // screen and the answer is her group, not the card number.
        f.txtCantidad->setText(QStringLiteral("555"));
        f.AceptarAperturaSesion();
        f.TmrSalida_Timer();
    }, [this] { t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept()); });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(resultado.Respuesta, QStringLiteral("AVANZADOS"));
}

} // namespace
} // namespace tpv
