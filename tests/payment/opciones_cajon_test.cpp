// The cash machine's options menu, its payment monitor and its control
// program's files, on the offscreen platform.
#include "rights/operadores_huella.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "payment/frm_control_cajon_auto.h"
#include "payment/frm_opciones_cajon.h"
#include "payment/programa_cajon.h"
#include "state/parametros_cobro.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/estado_cajon.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "support/teclea_clave.h"
#include "support/test_app.h"
#include "maquina_falsa.h"
#include "ui/touch_button.h"

#include <QFile>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace tpv {
namespace {

using test::TestApp;

class CajonBase
{
protected:
    CajonBase()
    {
        auto &aj = t->state<AjustesCajonAutomatico>();
        aj.CajonRuta = QStringLiteral("cash");
        aj.CajonRutaResult = QStringLiteral("cash\\result");
        t->state<EstadoCajon>().ConCajonAuto = true;
    }
    void tipo(const char *t_) { t->state<ParametrosCobro>().CajonTipo = QString::fromUtf8(t_); }
    TestApp t;
};

class OpcionesCajonScreen : public CajonBase, public ::testing::Test {};

QStringList nombres(const QList<ui::TouchButton *> &botones)
{
    QStringList l;
    for (const ui::TouchButton *b : botones)
        l << b->objectName();
    return l;
}

TEST_F(OpcionesCajonScreen, EachMachineTypeOffersItsOwnKeys)
{
    const struct {
        const char *tipo;
        QStringList visibles;
    } casos[] = {
        {"9", {"Command1", "Command2", "Command4", "Command5", "SonicClickUltra1", "Command3"}},
        {"7",
         {"Command1", "Command2", "Command4", "Command5", "SonicClickUltra1", "SonicClickUltra3", "SonicClickUltra6",
          "CmdRepetir", "Command3"}},
        {"1", {"Command1", "Command2", "Command4", "SonicClickUltra1", "CmdRepetir", "Command3"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        tipo(c.tipo);
        FrmOpcionesCajon menu(t.app());
        EXPECT_EQ(nombres(menu.BotonesVisibles), c.visibles);
    }
    tipo("9");
    FrmOpcionesCajon menu(t.app());
    EXPECT_EQ(menu.Command2->caption(), QStringLiteral("Retirada stakers"));
    // Three to a row, in layout order.
    EXPECT_EQ(menu.Command1->y(), menu.Command4->y());
    EXPECT_LT(menu.Command1->y(), menu.Command5->y());
    EXPECT_EQ(menu.Command1->x(), menu.Command5->x());
}

TEST_F(OpcionesCajonScreen, TheMenuKeyIsHiddenAtATillThatDoesNotServeTheMachine)
{
    tipo("5");
    t->state<AjustesCajonAutomatico>().CajonServidor = false;
    FrmOpcionesCajon menu(t.app());
    EXPECT_TRUE(menu.Command1->isHidden());
}

// The relaunch key asks no right: after a type 3 back office it is the only
// key left, also to an operator let in without C_CAJON.
TEST_F(OpcionesCajonScreen, TheRelaunchKeyAsksNoRight)
{
    tipo("5");
    auto &tiempos = t->state<TiemposCajon>();
    tiempos.EsperaRelanzar = 5;
    tiempos.EsperaArranque = 5;
    tiempos.EsperaRelanzarProgramas = 5;
    tiempos.LimiteRelanzar = 0;
    OperadorHuella luis;
    luis.Codigo = 2;
    luis.Permisos = {PermisoGrupo{QStringLiteral("C_CAJON"), QStringLiteral("1234"), false, false}};
    t->state<EstadoOperadoresHuella>().ListaOperadoresHuella = {luis};
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("2"));
    QStringList avisos;
    t.dialogs().setStandingAnswer([&](QDialog &d) {
        avisos << t->state<EstadoDialogos>().TextoMensaje;
        if (avisos.last().startsWith(QStringLiteral("El cajón esta tardando mucho en responder")))
            d.reject();
        else
            d.accept();
    });
    FrmOpcionesCajon menu(t.app());
    menu.Command5->click();
    EXPECT_FALSE(avisos.contains(QStringLiteral("No tiene privilegios"))) << avisos.join(u'|').toStdString();
    EXPECT_EQ(t->state<EstadoCajon>().MarcaRelanzarCajon, QString()) << "the armed relaunch ran";
}

// The menu key of a type 3 machine opens its back office with the on-screen
// keyboard; a till without one is told where to put it, and the relaunch
// key is left as the only way on.
TEST_F(OpcionesCajonScreen, TheTypeThreeMenuKeyTellsWhereTheMissingOnScreenKeyboardGoes)
{
    tipo("3");
    t->state<AjustesCajonAutomatico>().CajonRutaResult = QStringLiteral("cash/result");
    t->state<AjustesCajonAutomatico>().CajonServidor = true;
    test::MaquinaFalsa maquina(t.folder().file(QStringLiteral("cash")), t.folder().file(QStringLiteral("cash/result")));
    maquina.responde(u'I', QStringLiteral(".OK"), "1250");
    OperadorHuella luis;
    luis.Codigo = 2;
    luis.Permisos = {PermisoGrupo{QStringLiteral("C_CAJON"), QStringLiteral("1234"), true, true}};
    t->state<EstadoOperadoresHuella>().ListaOperadoresHuella = {luis};
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("2"));
    test::TecleaClave(t, QStringLiteral("1234"));
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &d) { d.accept(); });
    bool avisado = false;
    t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &d) {
        auto &caja = static_cast<QMessageBox &>(d);
        EXPECT_EQ(caja.windowTitle(), QStringLiteral("Falta teclado"));
        EXPECT_EQ(caja.icon(), QMessageBox::Information);
        EXPECT_TRUE(caja.text().startsWith(QStringLiteral("No se encuentra el teclado. Coloque el teclado en ")));
        EXPECT_TRUE(caja.text().endsWith(QStringLiteral("teclado.exe")));
        avisado = true;
        d.accept();
    });
    FrmOpcionesCajon menu(t.app());
    menu.Command1->click();
    EXPECT_TRUE(avisado);
    EXPECT_EQ(t->state<EstadoCajon>().SaldoAntesCajon, 1250);
    EXPECT_TRUE(menu.Command1->isHidden());
    EXPECT_FALSE(menu.Command5->isHidden());
}

// The relaunch key of a type 3 machine: the armed relaunch tells that the
// system restarts and the key becomes "Relanzar cajon y salir", on this
// showing of the menu and the next; the next press, unarmed, arms it again.
TEST_F(OpcionesCajonScreen, TheTypeThreeRelaunchKeyBecomesRelaunchAndLeave)
{
    tipo("3");
    t->state<AjustesCajonAutomatico>().CajonServidor = true;
    auto &tiempos = t->state<TiemposCajon>();
    tiempos.EsperaRelanzar = 5;
    tiempos.EsperaArranque = 5;
    tiempos.LimiteRelanzar = 0;
    OperadorHuella luis;
    luis.Codigo = 2;
    luis.Permisos = {PermisoGrupo{QStringLiteral("C_CAJON"), QString(), true, false}};
    t->state<EstadoOperadoresHuella>().ListaOperadoresHuella = {luis};
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("2"));
    QStringList avisos;
    t.dialogs().setStandingAnswer([&](QDialog &d) {
        avisos << t->state<EstadoDialogos>().TextoMensaje;
        // The missing control program is not waited for any longer.
        if (avisos.last().startsWith(QStringLiteral("El cajón esta tardando mucho en responder")))
            d.reject();
        else
            d.accept();
    });
    const QString rotulo = QStringLiteral("Relanzar cajon y salir");
    for (const bool armado : {true, false}) {
        SCOPED_TRACE(armado ? "armed" : "unarmed");
        avisos.clear();
        t->state<EstadoCajon>().ConCajonAuto = true;
        t.dialogs().expect(QStringLiteral("FrmOpcionesCajon"), [&](QDialog &d) {
            auto &menu = static_cast<FrmOpcionesCajon &>(d);
            EXPECT_EQ(menu.Command5->caption() == rotulo, !armado);
            menu.Command5->click();
            EXPECT_EQ(menu.Command5->caption(), rotulo);
            if (d.isVisible())
                d.accept();
        });
        MenuCajonAutomatico(t.app(), nullptr);
        const QString reinicio = armado ? QStringLiteral("Reiniciando el sistema ...")
                                        : QStringLiteral("Reiniciando sistema, espere por favor ...");
        EXPECT_TRUE(avisos.contains(reinicio)) << avisos.join(u'|').toStdString();
        EXPECT_EQ(t->state<EstadoCajon>().MarcaRelanzarCajon, armado ? QString() : QStringLiteral("ESPERANDO POL CAJON"));
    }
}

// A confirmed hopper withdrawal hides its key for the rest of the run; when
// the machine refuses it the menu stays open and the other keys close up.
TEST_F(OpcionesCajonScreen, AHiddenHopperKeyLeavesNoGapWhenTheMenuStaysOpen)
{
    tipo("4");
    t->state<AjustesCajonAutomatico>().CajonRutaResult = QStringLiteral("cash/result");
    test::MaquinaFalsa maquina(t.folder().file(QStringLiteral("cash")), t.folder().file(QStringLiteral("cash/result")));
    maquina.responde(u'H', QStringLiteral(".KO"));
    OperadorHuella luis;
    luis.Codigo = 2;
    luis.Permisos = {PermisoGrupo{QStringLiteral("C_CAJON"), QString(), true, false}};
    t->state<EstadoOperadoresHuella>().ListaOperadoresHuella = {luis};
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("2"));
    QStringList avisos;
    t.dialogs().setStandingAnswer([&](QDialog &d) {
        avisos << t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    FrmOpcionesCajon menu(t.app());
    menu.show();
    const QPoint hueco = menu.SonicClickUltra4->pos();
    menu.SonicClickUltra4->click();
    ASSERT_TRUE(avisos.contains(QStringLiteral("¿Desea sacar el hopper mixto de monedas?")))
        << avisos.join(u'|').toStdString();
    EXPECT_FALSE(maquina.tomados.isEmpty()) << "the withdrawal was sent";
    EXPECT_TRUE(menu.isVisible()) << "a refused withdrawal leaves the menu open";
    EXPECT_TRUE(menu.SonicClickUltra4->isHidden());
    EXPECT_FALSE(menu.BotonesVisibles.contains(menu.SonicClickUltra4));
    EXPECT_EQ(menu.SonicClickUltra6->pos(), hueco) << "the next key takes the hidden key's place";
    FrmOpcionesCajon luego(t.app());
    EXPECT_TRUE(luego.SonicClickUltra4->isHidden()) << "gone until the program starts again";
}

TEST_F(OpcionesCajonScreen, TheBanknotePickerHandsBackTheChoiceOrTheCancel)
{
    using Tecla = ui::TouchButton *FrmOpcionesCajonStaker::*;
    const struct {
        Tecla tecla;  // nullptr: the window is closed without a key
        std::optional<QString> opcion;
    } casos[] = {
        {&FrmOpcionesCajonStaker::CmdRepetir, QStringLiteral("1")},
        {&FrmOpcionesCajonStaker::SonicClickUltra1, QStringLiteral("2")},
        {&FrmOpcionesCajonStaker::SonicClickUltra2, QStringLiteral("3")},
        {&FrmOpcionesCajonStaker::SonicClickUltra4, QStringLiteral("4")},
        {&FrmOpcionesCajonStaker::SonicClickUltra3, std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.opcion.value_or(QStringLiteral("ninguna")).toStdString());
        FrmOpcionesCajonStaker picker(t.app());
        if (c.tecla)
            (picker.*c.tecla)->click();
        else
            picker.reject();
        EXPECT_EQ(picker.Resultado(), c.opcion);
    }
}

// On a machine of type "6" the menu's staker key asks the picker: a choice
// goes to the machine as the single line of command N, and once it answers
// the day log names the choice; "Cancelar" sends nothing, even after an
// earlier choice; a choice after an earlier cancel is sent. The keys sit in
// the picker's frame.
TEST_F(OpcionesCajonScreen, TheBanknoteChoiceGoesToTheMachineAsCommandN)
{
    tipo("6");
    t->state<AjustesCajonAutomatico>().CajonRutaResult = QStringLiteral("cash/result");
    test::MaquinaFalsa maquina(t.folder().file(QStringLiteral("cash")), t.folder().file(QStringLiteral("cash/result")));
    maquina.responde(u'N', QStringLiteral(".OK"));
    OperadorHuella luis;
    luis.Codigo = 2;
    luis.Permisos = {PermisoGrupo{QStringLiteral("C_CAJON"), QString(), true, false}};
    t->state<EstadoOperadoresHuella>().ListaOperadoresHuella = {luis};
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("2"));
    using Tecla = ui::TouchButton *FrmOpcionesCajonStaker::*;
    const struct {
        Tecla tecla;
        const char *enviado;  // nullptr: nothing sent
    } casos[] = {{&FrmOpcionesCajonStaker::SonicClickUltra2, "3"},
                 {&FrmOpcionesCajonStaker::SonicClickUltra3, nullptr},
                 {&FrmOpcionesCajonStaker::SonicClickUltra4, "4"}};
    FrmOpcionesCajon menu(t.app());
    qsizetype tomados = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.enviado ? c.enviado : "Cancelar");
        t.dialogs().expect(QStringLiteral("FrmOpcionesCajonStaker"), [&c](QDialog &d) {
            auto &picker = static_cast<FrmOpcionesCajonStaker &>(d);
            EXPECT_EQ((picker.*c.tecla)->parentWidget(), picker.FrameCentrado);
            (picker.*c.tecla)->click();
        });
        const qsizetype antes = t.dayLog().size();
        menu.CmdRepetir_Click();
        t.dialogs().verifyAllShown();
        const QString log = t.dayLog().mid(antes);
        if (!c.enviado) {
            EXPECT_EQ(maquina.tomados.size(), tomados);
            EXPECT_FALSE(log.contains(QStringLiteral("TraspasoCasseteCashDro"))) << log.toStdString();
            continue;
        }
        ASSERT_EQ(maquina.tomados.size(), ++tomados);
        EXPECT_TRUE(maquina.tomados.last().startsWith(u'N')) << maquina.tomados.last().toStdString();
        EXPECT_EQ(maquina.contenidos.last().trimmed(), QByteArray(c.enviado));
        EXPECT_TRUE(log.contains(QStringLiteral("TraspasoCasseteCashDro. opcion ") + QString::fromLatin1(c.enviado)))
            << log.toStdString();
        t->clock().set(t->clock().now().addSecs(1));
    }
}

// ---------------------------------------------------------------- monitor

class MonitorCajonScreen : public CajonBase, public ::testing::Test {};

TEST_F(MonitorCajonScreen, OnlyAnswersNoCommandWaitsForAreTidied)
{
    const struct {
        const char *tipo, *nombre;
        bool movido;
    } casos[] = {
        {"5", "C15122026_143005.OK", true}, {"", "C15122026_143005.OK", false}, {"0", "N15122026_143005.KO", true},
        {"5", "VTA0000000000012.OK", false}, {"5", "VTA0000000000012.KO", false}, {"5", "XYZ.CD", true},
        {"5", "ABC", true},                  {"5", "C1.2.OK", false},           {"5", "I1.OK", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.nombre);
        tipo(c.tipo);
        const QString nombre = QString::fromUtf8(c.nombre);
        // Cases share a name: a copy left by an earlier case does not count.
        QFile::remove(t.folder().file(QStringLiteral("seg_CAJON/") + nombre));
        t.folder().write(QStringLiteral("cash/result/") + nombre, "1");
        Frm_ControlCajonAuto monitor(t.app());
        monitor.Timer1->stop();
        monitor.TrataRespuestaCajon(QFileInfo(t.folder().file(QStringLiteral("cash/result/") + nombre)));
        EXPECT_EQ(t.folder().exists(QStringLiteral("seg_CAJON/") + nombre), c.movido);
        EXPECT_EQ(t.folder().exists(QStringLiteral("cash/result/") + nombre), !c.movido);
    }
}

TEST_F(MonitorCajonScreen, AnOrderPaymentAnswerOfThisTillRaisesTheFlag)
{
    tipo("5");
    t->state<EstadoPantallaVentas>().NombreEquipo = QStringLiteral("till2");
    const QString otra = QStringLiteral("VCobro pedidos  (TILL1).OK");
    t.folder().write(QStringLiteral("cash/result/") + otra, "1");
    Frm_ControlCajonAuto monitor(t.app());
    monitor.Timer1->stop();
    monitor.TrataRespuestaCajon(QFileInfo(t.folder().file(QStringLiteral("cash/result/") + otra)));
    EXPECT_FALSE(t->state<EstadoCajon>().PedidosEnCurso);
    EXPECT_TRUE(t.folder().exists(QStringLiteral("cash/result/") + otra));

    // This till's answer (its name in any letter case) raises the flag and
    // stays; while the payment waits it is left to the wait, which books
    // the collection from it.
    const QString propia = QStringLiteral("VCobro pedidos  (TILL2).OK");
    t.folder().write(QStringLiteral("cash/result/") + propia, "1");
    monitor.TrataRespuestaCajon(QFileInfo(t.folder().file(QStringLiteral("cash/result/") + propia)));
    EXPECT_TRUE(t->state<EstadoCajon>().PedidosEnCurso);
    EXPECT_TRUE(t.folder().exists(QStringLiteral("cash/result/") + propia));
    t->state<EstadoCajon>().EstadoCobroPedidos = QStringLiteral("Tratando");
    monitor.TrataRespuestaCajon(QFileInfo(t.folder().file(QStringLiteral("cash/result/") + propia)));
    EXPECT_TRUE(t->state<EstadoCajon>().PedidosEnCurso);
    EXPECT_EQ(t->state<EstadoCajon>().EstadoCobroPedidos, QStringLiteral("Tratando"));
    EXPECT_TRUE(t.folder().exists(QStringLiteral("cash/result/") + propia));
}

// ---------------------------------------------------------- control program

class ProgramaCajon : public CajonBase, public ::testing::Test
{
protected:
    // A stand-in control program of the program folder: the shell lines
    // given, then a sleep that keeps it running. Its path.
    QString guion(const QString &nombre, const QByteArray &cuerpo)
    {
        QFile f(t.folder().file(nombre));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + cuerpo + "exec sleep 5\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return f.fileName();
    }
};

TEST_F(ProgramaCajon, TheConfigurationFileIsWrittenAnewWithItsSevenLines)
{
    tipo("3");
    auto &aj = t->state<AjustesCajonAutomatico>();
    aj.CajonRuta = QStringLiteral("c:\\cash");
    aj.CajonRutaResult.clear();
    aj.CajonBackground = QStringLiteral("0");
    aj.Pantalla2Cajon = QStringLiteral("s");
    aj.Pantalla2CajonX = QStringLiteral("abc");
    aj.Pantalla2CajonY = QStringLiteral("20");
    aj.CajonEnvioEstado.clear();
    aj.RutaBackoffice = QStringLiteral("c:\\bo.exe");
    t.folder().write(QStringLiteral("ConfigCashGuard.dat"), "viejo\r\n");
    EscribeConfigCajon(t.app());
    EXPECT_EQ(t.folder().read(QStringLiteral("ConfigCashGuard.dat")).value_or(QByteArray()),
              QByteArray("ENVIO@c:\\cash\r\nrecepcion@c:\\cash\r\nBACKGROUND@N\r\nSegundaPantalla@S\r\n"
                         "DimensionesPantalla@15360,20,800,600\r\nEnvioEstado@0\r\nRutaBack@c:\\bo.exe\r\n"));
}

TEST_F(ProgramaCajon, TheStopCommandUsesTheFixedKeyOfTypesThreeToNine)
{
    tipo("5");
    QString clave = QStringLiteral("151226_183005");
    EXPECT_EQ(CierraProgramaCajon(t.app(), clave), 0);
    EXPECT_EQ(clave, QStringLiteral("_xpoxcag"));
    EXPECT_EQ(CierraProgramaCajon(t.app(), clave), 0);
    // A stop command still waiting gets the line once more.
    EXPECT_EQ(t.folder().read(QStringLiteral("cash/X_xpoxcag.txt")).value_or(QByteArray()), QByteArray("1\r\n1\r\n"));
    tipo("1");
    QString otra = QStringLiteral("k");
    EXPECT_EQ(CierraProgramaCajon(t.app(), otra), 0);
    EXPECT_FALSE(t.folder().exists(QStringLiteral("cash/Xk.txt")));
}

TEST_F(ProgramaCajon, AMissingControlProgramIsNotCountedAsStarted)
{
    tipo("5");
    t.dialogs().expect(QStringLiteral("QMessageBox"), [](QDialog &d) {
        auto &caja = static_cast<QMessageBox &>(d);
        EXPECT_EQ(caja.windowTitle(), QStringLiteral("El cajon automatico no funcionara"));
        EXPECT_EQ(caja.icon(), QMessageBox::Critical);
        EXPECT_TRUE(caja.text().startsWith(QStringLiteral("No se ha podido arrancar el control del cajon en ")));
        d.accept();
    });
    EXPECT_FALSE(BuscaProcesoCajon(t.app(), QStringLiteral("5")));
    EXPECT_FALSE(t->state<EstadoCajon>().ConCajonAuto);
    EXPECT_TRUE(t->state<EstadoCajon>().FalloArranqueCajon);
}

// The type 8 machine counts the type 5 control program as its own: with
// that one running nothing is started and nothing is told.
TEST_F(ProgramaCajon, TheTypeEightMachineCountsTheTypeFiveProgramAsRunning)
{
    tipo("8");
    const QString vne = guion(QStringLiteral("palvoVNE.exe"), {});
    ASSERT_NE(IniciaProceso(t.app(), vne, {}, t.folder().path()), 0);
    EXPECT_TRUE(BuscaProcesoCajon(t.app(), QStringLiteral("8")));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("proceso encontrado palvoVNE.exe")));
    EXPECT_FALSE(t->state<EstadoCajon>().FalloArranqueCajon);
    t.dialogs().verifyAllShown();
    for (const ProcesoEnMarcha &p : ProcesosEnMarcha(t.app()))
        DetieneProceso(t.app(), p.pid);
}

TEST_F(ProgramaCajon, TheShortNamesOfTheControlProgramsAreKnownWhateverTheCase)
{
    const struct {
        const char *nombre;
        bool corto;
    } casos[] = {
        {"CASHGU~1.EXE", true}, {"cashgu~2.exe", true}, {"PalvoG~1.EXE", true}, {"CASHLO~1.EXE", true},
        {"palvoc~3.exe", true}, {"PALVOX~1.EXE", false}, {"cashguardpalvo.exe", false}, {"~palvog", false},
    };
    for (const auto &c : casos) {
        EscribeLog(t.app(), QString::fromLatin1(c.nombre));  // a repeated line is written once
        const QString antes = t.dayLog();
        EXPECT_EQ(EsNombreCortoCajon(t.app(), QString::fromLatin1(c.nombre)), c.corto) << c.nombre;
        // Only the names with "~" are noted.
        const QString nuevo = t.dayLog().mid(antes.size());
        EXPECT_EQ(nuevo.contains(QStringLiteral("Contiene ~")), QString::fromLatin1(c.nombre).contains(u'~')) << c.nombre;
    }
}

// The type 3 watchdog starts the control program, with "no", only when no
// child runs it under its name or its short name.
TEST_F(ProgramaCajon, TheTypeThreeWatchdogStartsTheControlProgramOnlyWhenItIsGone)
{
    tipo("3");
    t->state<TiemposCajon>().EsperaVigilancia = 10;
    guion(QStringLiteral("cashguardpalvo.exe"), "echo \"$@\" > arrancado.txt\n");
    const struct {
        const char *enMarcha;  // child already running, or none
        bool arranca;
    } casos[] = {
        {"CASHGU~1.EXE", false},
        {"CASHGUARDPALVO.EXE", false},
        {"PALVOX~1.EXE", true},
        {nullptr, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.enMarcha ? c.enMarcha : "ninguno");
        QFile::remove(t.folder().file(QStringLiteral("arrancado.txt")));
        if (c.enMarcha) {
            guion(QString::fromLatin1(c.enMarcha), {});
            ASSERT_NE(IniciaProceso(t.app(), t.folder().file(QString::fromLatin1(c.enMarcha)), {}, t.folder().path()), 0);
        }
        VigilaProcesoCajon3(t.app());
        if (c.arranca) {
            QElapsedTimer reloj;
            reloj.start();
            while (!t.folder().exists(QStringLiteral("arrancado.txt")) && reloj.elapsed() < 5000)
                QThread::msleep(20);
            EXPECT_EQ(t.folder().read(QStringLiteral("arrancado.txt")).value_or(QByteArray()), QByteArray("no\n"));
        } else {
            QThread::msleep(100);
            EXPECT_FALSE(t.folder().exists(QStringLiteral("arrancado.txt")));
        }
        EXPECT_TRUE(t->state<EstadoCajon>().ConCajonAuto);
        for (const ProcesoEnMarcha &p : ProcesosEnMarcha(t.app()))
            DetieneProceso(t.app(), p.pid);
        if (c.enMarcha)
            QFile::remove(t.folder().file(QString::fromLatin1(c.enMarcha)));
    }
    // Gone and missing: told, and the machine is switched off.
    QFile::remove(t.folder().file(QStringLiteral("cashguardpalvo.exe")));
    QString aviso;
    t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &d) {
        aviso = static_cast<QMessageBox &>(d).text();
        d.accept();
    });
    VigilaProcesoCajon3(t.app());
    EXPECT_EQ(aviso, QStringLiteral("No se ha podido arrancar el control del cajon en ")
                         + t.folder().file(QStringLiteral("cashguardpalvo.exe")));
    EXPECT_FALSE(t->state<EstadoCajon>().ConCajonAuto);
    EXPECT_TRUE(t->state<EstadoCajon>().FalloArranqueCajon);
}

// A control program that runs on this machine counts whoever started it
// (this till before it last closed, say): no second copy is started for
// the types that look, the type 3 watchdog leaves it, and the type 3
// starter names it in the day log.
TEST_F(ProgramaCajon, AControlProgramStartedByAnotherProcessCountsAsRunning)
{
    QTemporaryDir ajena;
    ASSERT_TRUE(ajena.isValid());
    QProcess copia;
    const auto arrancaAjena = [&](const QString &nombre) {
        const QString ruta = ajena.filePath(nombre);
        EXPECT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), ruta));
        QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::ExeOwner);
        copia.start(ruta, {QStringLiteral("30")});
        EXPECT_TRUE(copia.waitForStarted());
    };
    const auto paraAjena = [&] {
        copia.kill();
        copia.waitForFinished();
    };

    arrancaAjena(QStringLiteral("PALVOVNE.EXE"));
    for (const char *cajon : {"5", "8"}) {
        SCOPED_TRACE(cajon);
        tipo(cajon);
        EXPECT_TRUE(BuscaProcesoCajon(t.app(), QString::fromLatin1(cajon)));
        EXPECT_TRUE(ProcesosEnMarcha(t.app()).isEmpty());
        EXPECT_TRUE(t->state<EstadoCajon>().ConCajonAuto);
        EXPECT_FALSE(t->state<EstadoCajon>().FalloArranqueCajon);
    }
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("proceso encontrado palvoVNE.exe")));
    paraAjena();

    tipo("3");
    t->state<TiemposCajon>().EsperaVigilancia = 10;
    t->state<TiemposCajon>().EsperaArranque = 10;
    guion(QStringLiteral("cashguardpalvo.exe"), "echo \"$@\" >> arranques.txt\n");
    arrancaAjena(QStringLiteral("CASHGUARDPALVO.EXE"));
    VigilaProcesoCajon3(t.app());
    EXPECT_TRUE(ProcesosEnMarcha(t.app()).isEmpty());
    EXPECT_TRUE(BuscaProcesoCajon3(t.app()));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("proceso encontrado CASHGUARDPALVO.EXE")));
    EXPECT_TRUE(t.dayLog().contains(QRegularExpression(QStringLiteral("\\d cashguardpalvo\\.exe\r?\n"))));
    EXPECT_EQ(ProcesosEnMarcha(t.app()).size(), 1);
    paraAjena();
    t.dialogs().verifyAllShown();
    for (const ProcesoEnMarcha &p : ProcesosEnMarcha(t.app()))
        DetieneProceso(t.app(), p.pid);
}

// The type 3 starter starts the control program whether a copy runs or not,
// naming this till's children in the day log; the old copy gives way to the
// new one, its stop logged as every stopped companion program's is.
TEST_F(ProgramaCajon, TheTypeThreeStarterStartsTheProgramEvenWhenACopyRuns)
{
    tipo("3");
    t->state<TiemposCajon>().EsperaArranque = 10;
    const QString programa = guion(QStringLiteral("cashguardpalvo.exe"), "echo \"$@\" >> arranques.txt\n");
    const qint64 viejo = IniciaProceso(t.app(), programa, {QStringLiteral("viejo")}, t.folder().path());
    ASSERT_NE(viejo, 0);
    const auto arrancado = [this](const QByteArray &marca) {
        QElapsedTimer reloj;
        reloj.start();
        while (!t.folder().read(QStringLiteral("arranques.txt")).value_or(QByteArray()).contains(marca)
               && reloj.elapsed() < 5000)
            QThread::msleep(20);
    };
    arrancado("viejo");
    EXPECT_TRUE(BuscaProcesoCajon(t.app(), QStringLiteral("3"), {QStringLiteral("nuevo")}));
    const QString log = t.dayLog();
    for (const char *linea : {"Buscamos proceso cajon 3", "proceso encontrado cashguardpalvo.exe",
                              "forzamos el arranque del proceso cajon 3", "Terminado el proceso cashguardpalvo.exe"})
        EXPECT_TRUE(log.contains(QLatin1String(linea))) << linea;
    // The name of each child alone on its line, in lower case.
    EXPECT_TRUE(log.contains(QRegularExpression(QStringLiteral("\\d cashguardpalvo\\.exe\r?\n"))));
    EXPECT_TRUE(log.contains(QStringLiteral("Se arranca  ") + programa));
    const QList<ProcesoEnMarcha> enMarcha = ProcesosEnMarcha(t.app());
    ASSERT_EQ(enMarcha.size(), 1);
    EXPECT_NE(enMarcha.front().pid, viejo);
    arrancado("nuevo");
    EXPECT_EQ(t.folder().read(QStringLiteral("arranques.txt")).value_or(QByteArray()), QByteArray("viejo\nnuevo\n"));
    EXPECT_FALSE(t->state<EstadoCajon>().FalloArranqueCajon);
    for (const ProcesoEnMarcha &p : ProcesosEnMarcha(t.app()))
        DetieneProceso(t.app(), p.pid);

    // Missing: told, and the machine is switched off.
    QFile::remove(programa);
    t.dialogs().expect(QStringLiteral("QMessageBox"), [](QDialog &d) { d.accept(); });
    EXPECT_FALSE(BuscaProcesoCajon3(t.app()));
    EXPECT_FALSE(t->state<EstadoCajon>().ConCajonAuto);
    EXPECT_TRUE(t->state<EstadoCajon>().FalloArranqueCajon);
}

// The type 9 control program needs the SecureCash server: the site's
// launcher, else the server itself from the drive root's securecash folder,
// is started before it; a control program already running starts nothing.
TEST_F(ProgramaCajon, TheTypeNineStarterStartsTheServerBeforeTheControlProgram)
{
    tipo("9");
    t->state<TiemposCajon>().EsperaArranque = 500;
    const auto espera = [this](const QString &fichero) {
        QElapsedTimer reloj;
        reloj.start();
        while (!t.folder().exists(fichero) && reloj.elapsed() < 5000)
            QThread::msleep(20);
        return t.folder().read(fichero).value_or(QByteArray());
    };
    const auto detiene = [this] {
        for (const ProcesoEnMarcha &p : ProcesosEnMarcha(t.app()))
            DetieneProceso(t.app(), p.pid);
    };
    // The control program notes whether the server was up when it started.
    guion(QStringLiteral("PalvoCCompact.exe"),
          "if [ -f servidor.txt ]; then echo con > programa.txt; else echo sin > programa.txt; fi\n");

    guion(QStringLiteral("PalvoCCompact.bat"), "echo lanzador > servidor.txt\n");
    EXPECT_TRUE(BuscaProcesoCajon(t.app(), QStringLiteral("9")));
    EXPECT_EQ(espera(QStringLiteral("servidor.txt")), QByteArray("lanzador\n"));
    EXPECT_EQ(espera(QStringLiteral("programa.txt")), QByteArray("con\n"));
    // Running already: nothing more is started.
    QFile::remove(t.folder().file(QStringLiteral("servidor.txt")));
    EXPECT_TRUE(BuscaProcesoCajon(t.app(), QStringLiteral("9")));
    QThread::msleep(100);
    EXPECT_FALSE(t.folder().exists(QStringLiteral("servidor.txt")));
    EXPECT_EQ(ProcesosEnMarcha(t.app()).size(), 2);
    detiene();

    // No launcher: the server itself, from the securecash folder.
    QFile::remove(t.folder().file(QStringLiteral("PalvoCCompact.bat")));
    QFile::remove(t.folder().file(QStringLiteral("programa.txt")));
    t.folder().write(QStringLiteral("raiz/securecash/SCserver.jar"), "");
    t.folder().write(QStringLiteral("bin/.vacia"), "");
    const QString java = guion(QStringLiteral("bin/java"), "echo \"$(basename \"$PWD\") $@\" > ../../servidor.txt\n");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFileInfo(java).absolutePath().toLocal8Bit() + ':' + path);
    const bool arrancado = BuscaProcesoCajon(t.app(), QStringLiteral("9"));
    qputenv("PATH", path);
    EXPECT_TRUE(arrancado);
    EXPECT_EQ(espera(QStringLiteral("servidor.txt")), QByteArray("securecash -jar SCserver.jar\n"));
    EXPECT_EQ(espera(QStringLiteral("programa.txt")), QByteArray("con\n"));
    EXPECT_FALSE(t->state<EstadoCajon>().FalloArranqueCajon);
    t.dialogs().verifyAllShown();
    detiene();
}

} // namespace
} // namespace tpv
