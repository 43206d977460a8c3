// The drawer control of the sales screen: the state letter and the overlay
// follow the drawer's state, and only a privileged user switches the
// control off, with its audit row.
#include "access/frm_apertura_sesion.h"
#include "core/carga_grupos_usuarios.h"
#include "core/mensajes.h"
#include "payment/frm_cajon_opos.h"
#include "printing/cajon_dinero.h"
#include "sales/aviso_cajon.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresoras.h"
#include "support/till_test.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class ControlCajonScreen : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        loadStartupState();
        CargaGruposUsuarios(t.app(), db().query(QString::fromLatin1(kSqlUsuariosGrupos)));
    }

    // A drawer on its own OPOS device, whose state the test reports.
    void abre(bool control)
    {
        t->state<AjustesDispositivos>().CajonControl = control;
        t->state<AjustesDispositivos>().PuertoCajon = QStringLiteral("OPOS");
        screen = openSalesScreen();
        t->state<DispositivosCajon>().EstadoCajonOpos = [this](App &) { return estado; };
    }

    // A drawer on the receipt printer's print-job program, which the test
    // plays through the trigger files.
    void abrePorFicheros()
    {
        t->state<AjustesDispositivos>().CajonControl = true;
        t->state<AjustesDispositivos>().PuertoCajon = QStringLiteral("opos1");
        t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("OPOS1");
        ASSERT_TRUE(QDir().mkpath(carpetaCajon()));
        screen = openSalesScreen();
    }

    QString carpetaCajon() { return t.folder().file(QStringLiteral("opos1/CAJON")); }

    // The credential typed on the session screen.
    void credencial(const char *codigo)
    {
        t.dialogs().expect(QStringLiteral("FrmAperturaSesion"), [this, codigo](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                      QStringLiteral("Introduzca la clave de Administrador o usuario Avanzado para desactivar control de cajon"));
            auto &s = static_cast<FrmAperturaSesion &>(d);
            s.txtCantidad->setText(QString::fromLatin1(codigo));
            s.AceptarAperturaSesion();
        });
    }

    qint64 filasDesactiva()
    {
        return db().query(QStringLiteral("SELECT COUNT(*) AS n FROM Anulaciones WHERE Descripcion = "
                                         "'*** DESACTIVA CONTROL cajon' AND Caja = '1' AND Z = 0"))
            .integer(QStringLiteral("n"));
    }

    // A finger on the middle of `w` touches `esperado` (or a part of it).
    static bool toca(QWidget *w, QWidget *esperado)
    {
        QWidget *ventana = w->window();
        QWidget *tocado = ventana->childAt(w->mapTo(ventana, w->rect().center()));
        return tocado == esperado || esperado->isAncestorOf(tocado);
    }

    int estado = 0;
    std::unique_ptr<FrmVentasTactilSuper> screen;
};

TEST_P(ControlCajonScreen, TheOverlayCoversTheSalesAreaWhileTheDrawerIsOpen)
{
    abre(true);
    EXPECT_TRUE(screen->TmrEstadoCajon->isActive());
    EXPECT_EQ(screen->TmrEstadoCajon->interval(), 250);
    EXPECT_TRUE(screen->SonicClickUltra2->isVisible());
    EXPECT_EQ(screen->FpCerrarCajon->geometry(), screen->FrameCentrado->rect());

    const struct {
        int estado;
        const char *letra;
        bool cubre;
    } casos[] = {{0, "?", false}, {2, "A", true}, {7, "A", true}, {1, "C", false}, {2, "A", true}, {0, "?", false}};
    for (const auto &c : casos) {
        estado = c.estado;
        TmrEstadoCajon_Timer(t.app(), *screen);
        EXPECT_EQ(screen->Label9->text(), QString::fromLatin1(c.letra)) << c.estado;
        EXPECT_EQ(screen->FpCerrarCajon->isVisible(), c.cubre) << c.estado;
    }
    // The drawer seen closing once (open, then closed) leaves one audit row;
    // a closed drawer seen again leaves none.
    estado = 1;
    TmrEstadoCajon_Timer(t.app(), *screen);
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM Anulaciones WHERE Descripcion = '*** Cerrado cajon' "
                                        "AND Familia = '00'"))
                  .integer(QStringLiteral("n")),
              1);
}

TEST_P(ControlCajonScreen, WithTheControlOffNothingWatchesTheDrawer)
{
    abre(false);
    estado = 2;
    TmrEstadoCajon_Timer(t.app(), *screen);
    EXPECT_FALSE(screen->TmrEstadoCajon->isActive());
    EXPECT_FALSE(screen->FpCerrarCajon->isVisible());
    EXPECT_FALSE(screen->SonicClickUltra2->isVisible());
}

TEST_P(ControlCajonScreen, OnlyAnOposDrawerIsWatched)
{
    t->state<AjustesDispositivos>().CajonControl = true;
    t->state<AjustesDispositivos>().PuertoCajon = QStringLiteral("COM1");
    screen = openSalesScreen();
    EXPECT_FALSE(screen->TmrEstadoCajon->isActive());
    EXPECT_FALSE(screen->SonicClickUltra2->isVisible());
    EXPECT_EQ(CajonOpos(t.app()), nullptr);
}

// Opening the drawer drops the open request for the print-job program, and the
// overlay follows the "abierto.txt" the program keeps while it is open.
TEST_P(ControlCajonScreen, TheDrawerOnThePrintJobPrinterWorksThroughItsTriggerFiles)
{
    const QString abreme = QDir(t.folder().file(QStringLiteral("opos1/CAJON"))).filePath(QStringLiteral("Abreme.txt"));
    const QString abierto = QDir(t.folder().file(QStringLiteral("opos1/CAJON"))).filePath(QStringLiteral("abierto.txt"));
    // A request left from an earlier run does not open the drawer now.
    ASSERT_TRUE(QDir().mkpath(t.folder().file(QStringLiteral("opos1/CAJON"))));
    {
        QFile viejo(abreme);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    }
    abrePorFicheros();
    EXPECT_FALSE(QFile::exists(abreme));
    ASSERT_NE(CajonOpos(t.app()), nullptr);
    EXPECT_TRUE(screen->TmrEstadoCajon->isActive());

    EXPECT_EQ(AbreCajonDinero(t.app()), AperturaDinero::Abierto);
    QFile peticion(abreme);
    ASSERT_TRUE(peticion.open(QIODevice::ReadOnly));
    EXPECT_EQ(peticion.readAll(), QByteArray("Abrir\r\n"));
    peticion.close();
    // Counted open at once, before the program reports.
    TmrEstadoCajon_Timer(t.app(), *screen);
    EXPECT_EQ(screen->Label9->text(), QStringLiteral("A"));

    // The program takes the request and reports the drawer open, then closed.
    ASSERT_TRUE(QFile::remove(abreme));
    const struct {
        bool abierto;
        const char *letra;
    } pasos[] = {{true, "A"}, {true, "A"}, {false, "C"}};
    for (const auto &p : pasos) {
        if (p.abierto) {
            QFile f(abierto);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        } else {
            QFile::remove(abierto);
        }
        CajonOpos(t.app())->Timer1_Timer();
        TmrEstadoCajon_Timer(t.app(), *screen);
        EXPECT_EQ(screen->Label9->text(), QString::fromLatin1(p.letra)) << p.abierto;
        EXPECT_EQ(screen->FpCerrarCajon->isVisible(), p.abierto);
    }
}

// A drawer on an OPOS device of its own has no driver here: asked to open, it
// stays shut, and the sale is not covered as if it were open.
TEST_P(ControlCajonScreen, ADrawerThatCouldNotOpenIsNotCountedOpen)
{
    t->state<AjustesDispositivos>().CajonControl = true;
    t->state<AjustesDispositivos>().PuertoCajon = QStringLiteral("OPOS");
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    screen = openSalesScreen();
    ASSERT_NE(CajonOpos(t.app()), nullptr);

    EXPECT_EQ(AbreCajonDinero(t.app()), AperturaDinero::Fallo);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Fallo abrir cajon")));
    CajonOpos(t.app())->Timer1_Timer();
    TmrEstadoCajon_Timer(t.app(), *screen);
    EXPECT_NE(screen->Label9->text(), QStringLiteral("A"));
    EXPECT_FALSE(screen->FpCerrarCajon->isVisible());
    EXPECT_FALSE(CajonOpos(t.app())->Label4->isVisible());
}

TEST_P(ControlCajonScreen, OnlyAPrivilegedUserSwitchesTheControlOff)
{
    abre(true);
    estado = 2;
    TmrEstadoCajon_Timer(t.app(), *screen);
    ASSERT_TRUE(screen->FpCerrarCajon->isVisible());
    // The cover blocks the sale but leaves the switch-off key and the state
    // letter in reach, tick after tick.
    for (int tick = 0; tick < 2; ++tick) {
        EXPECT_TRUE(toca(screen->CmdCaja, screen->FpCerrarCajon));
        EXPECT_TRUE(toca(screen->SonicClickUltra2, screen->SonicClickUltra2));
        EXPECT_TRUE(toca(screen->Label9, screen->Label9));
        TmrEstadoCajon_Timer(t.app(), *screen);
    }

    // LUIS is a waiter: no question, the control stays on.
    credencial("2");
    screen->SonicClickUltra2->click();
    EXPECT_TRUE(screen->TmrEstadoCajon->isActive());
    EXPECT_TRUE(screen->FpCerrarCajon->isVisible());

    // ANA, administrator, answers no: nothing changes.
    credencial("1");
    t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command2")));
    screen->SonicClickUltra2->click();
    EXPECT_TRUE(screen->TmrEstadoCajon->isActive());
    EXPECT_EQ(filasDesactiva(), 0);

    // She answers yes: the audit row, the overlay gone at once, no monitor.
    credencial("1");
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("¿Desea desactivar el control de la apertura de cajon? "));
        platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
    });
    screen->SonicClickUltra2->click();
    EXPECT_EQ(filasDesactiva(), 1);
    EXPECT_FALSE(screen->FpCerrarCajon->isVisible());
    EXPECT_FALSE(screen->TmrEstadoCajon->isActive());
    EXPECT_FALSE(t->state<AjustesDispositivos>().CajonControl);
    TmrEstadoCajon_Timer(t.app(), *screen);
    EXPECT_FALSE(screen->FpCerrarCajon->isVisible());
}

// The audit row that cannot be written is told, the error on a line of its
// own; the control is switched off all the same.
TEST_P(ControlCajonScreen, AnUnwrittenSwitchOffRowIsToldAndTheControlGoesOff)
{
    abre(true);
    db().execute(QStringLiteral("DROP TABLE Anulaciones"));
    credencial("1");
    t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    screen->SonicClickUltra2->click();
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Fallo al guardar desactiva cajon") + QChar(13))) << aviso.toStdString();
    EXPECT_GT(aviso.size(), 33);
    EXPECT_FALSE(t->state<AjustesDispositivos>().CajonControl);
}

TPV_ENGINE_TEST_SUITE(ControlCajonScreen);

} // namespace
} // namespace tpv
