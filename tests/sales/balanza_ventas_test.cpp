#include "core/ajustes_maquina.h"
#include "core/mensajes.h"
#include "core/venta_abierta.h"
#include "platform/device_ports.h"
#include "platform/wait.h"
#include "sales/balanza_ventas.h"
#include "state/ajustes_dispositivos.h"
#include "state/estado_balanza.h"
#include "state/estado_pantalla_ventas.h"
#include "state/parametros_moneda.h"
#include "support/pseudo_terminal.h"
#include "support/test_app.h"
#include "ui/touch_button.h"
#include "ui/frm_cambia_cantidad.h"

#include <QDialog>
#include <QFile>

#include <csignal>
#include <sys/types.h>
#include <utility>

#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace tpv;

TEST(BalanzaVentas, ATextIsFramedOnceComplete)
{
    test::TestApp t;
    const struct {
        int tipo;
        const char *recibido;
        const char *peso;  // nullptr: not complete yet
    } casos[] = {
        {0, "  0.750 kg\r", "0,750"}, {0, "+12.5\r", "12,500"},  {0, "0.75", nullptr},
        {4, "ST,GS,  1.234", "1,234"}, {4, "1.23", nullptr},     {0, "\r", "0,000"},
    };
    for (const auto &c : casos) {
        const auto peso = TramaPesoBalanza(t.app(), QByteArray(c.recibido), c.tipo);
        EXPECT_EQ(peso.has_value(), c.peso != nullptr) << c.recibido;
        if (peso && c.peso) {
            EXPECT_EQ(*peso, QString::fromLatin1(c.peso)) << c.recibido;
        }
    }
}

class BalanzaPuerto : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(balanza.isValid());
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(platform::kPortsSection),
                                         QStringLiteral("COM5"), balanza.slavePath());
        t->state<AjustesDispositivos>().PuertoBalanza = QStringLiteral("COM5");
    }
    void TearDown() override { ParaBalanzaVentas(t.app()); }

    test::PseudoTerminal balanza;
    test::TestApp t;
};

TEST_F(BalanzaPuerto, AScaleThatSendsByItselfFillsTheWeightBoxAndTheKeypad)
{
    t->state<AjustesDispositivos>().BalanzaTipo = QStringLiteral("0");
    auto &pv = t->state<EstadoPantallaVentas>();
    ASSERT_TRUE(ArrancaBalanzaVentas(t.app()));
    EXPECT_TRUE(pv.Label7Visible);
    // In two pieces: framed at the carriage return.
    ASSERT_TRUE(balanza.writeFromDevice("  0.7"));
    ASSERT_TRUE(balanza.writeFromDevice("50 kg\r"));
    platform::waitUntil([&] { return pv.Label7 == u"0,750"; }, 3000, 20);
    EXPECT_EQ(pv.Label7, QStringLiteral("0,750"));
    EXPECT_EQ(pv.TxtCantidadPeso, QStringLiteral("0,75"));

    // With the keypad in front the weight goes to its display, not the box.
    QString mostrado;
    t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &d) {
        auto &teclado = static_cast<FrmCambiaCantidad &>(d);
        EXPECT_TRUE(balanza.writeFromDevice("1.200\r"));
        platform::waitUntil([&] { return teclado.Label7->caption() == u"1,200"; }, 3000, 20);
        mostrado = teclado.Label7->caption();
        d.reject();
    });
    FrmCambiaCantidad teclado(t.app());
    t->dialogs().show(teclado);
    EXPECT_EQ(mostrado, QStringLiteral("1,200"));
    EXPECT_EQ(pv.Label7, QStringLiteral("1,200"));
    EXPECT_EQ(pv.TxtCantidadPeso, QStringLiteral("0,75"));
}

TEST_F(BalanzaPuerto, AScaleOfKindFourIsAskedForItsWeight)
{
    t->state<AjustesDispositivos>().BalanzaTipo = QStringLiteral("4");
    ASSERT_TRUE(ArrancaBalanzaVentas(t.app()));
    QByteArray pedido;
    platform::waitUntil([&] {
        pedido += balanza.readFromDevice(3, 50);
        return pedido.size() >= 3;
    }, 3000, 20);
    EXPECT_TRUE(pedido.startsWith("$\r\n")) << pedido.toStdString();
}

// The port opens at the scale's own line settings, and the companion
// program is told them in lower case, for every kind on a COM port.
TEST_F(BalanzaPuerto, ThePortOpensAtTheScalesLineSettingsAndTellsTheCompanionProgram)
{
    auto &ajustes = t->state<AjustesDispositivos>();
    ajustes.BalanzaTipo = QStringLiteral("0");
    ajustes.ConfiguracionBalanza = QStringLiteral("4800,E,7,2");
    ASSERT_TRUE(ArrancaBalanzaVentas(t.app()));
    termios linea{};
    ASSERT_TRUE(balanza.portSettings(linea));
    // A pseudo-terminal keeps the speed and the stop bits (it forces 8 data
    // bits without parity).
    EXPECT_EQ(cfgetospeed(&linea), speed_t(B4800));
    EXPECT_TRUE(linea.c_cflag & CSTOPB);
    EXPECT_EQ(LeeAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("PUERTO_VELOCIDAD")), QStringLiteral("4800,e,7,2"));
    ParaBalanzaVentas(t.app());

    ajustes.BalanzaTipo = QStringLiteral("5");
    ajustes.ConfiguracionBalanza = QStringLiteral("19200,N,8,1");
    t->state<EstadoBalanza>().EsperaPrecioMs = 0;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [](QDialog &d) { d.accept(); });
    ASSERT_TRUE(ArrancaBalanzaVentas(t.app()));
    EXPECT_EQ(LeeAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("PUERTO_VELOCIDAD")), QStringLiteral("19200,n,8,1"));
}

// Settings the port refuses (the loader's "9600,8,N,1" for an empty row)
// are told as any other port failure.
TEST_F(BalanzaPuerto, LineSettingsThePortRefusesAreTold)
{
    t->state<AjustesDispositivos>().BalanzaTipo = QStringLiteral("1");
    t->state<AjustesDispositivos>().ConfiguracionBalanza = QStringLiteral("9600,8,N,1");
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("ERROR INICIALIZANDO PARAMETROS DE BALANZA\rse desactivan las pesadas"));
        d.accept();
    });
    EXPECT_FALSE(ArrancaBalanzaVentas(t.app()));
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("parámetros no válidos 9600,8,n,1")));
}

// Kinds 1 and 2 are read by the tick: the answer to "$" gives the weight;
// a silent scale slows the polling down until the label says so.
TEST_F(BalanzaPuerto, AScaleOfKindOneIsReadOnTheTick)
{
    t->state<AjustesDispositivos>().BalanzaTipo = QStringLiteral("1");
    t->state<ParametrosMoneda>().ComaDecimal = true;
    auto &pv = t->state<EstadoPantallaVentas>();
    auto &b = t->state<BalanzaVentas>();
    ASSERT_TRUE(ArrancaBalanzaVentas(t.app()));
    b.TmrBalanzaEpelsa->stop();
    EXPECT_EQ(b.TmrBalanzaEpelsa->interval(), 250);
    ASSERT_TRUE(balanza.writeFromDevice("+ 1.250 kg\r"));
    LeePesoBalanzaPuerto(t.app(), QStringLiteral("$"));
    EXPECT_EQ(balanza.readFromDevice(3, 500), QByteArray("$\r\n"));
    EXPECT_EQ(pv.Label7, QStringLiteral("1,250"));
    EXPECT_EQ(pv.TxtCantidadPeso, QStringLiteral("1,250"));
    EXPECT_EQ(b.TmrBalanzaEpelsa->interval(), 1000);

    b.EsperaRespuestaMs = 20;
    for (const int intervalo : {2000, 4000, 8000, 16000}) {
        LeePesoBalanzaPuerto(t.app(), QStringLiteral("$"));
        EXPECT_EQ(b.TmrBalanzaEpelsa->interval(), intervalo);
        EXPECT_EQ(pv.Label7 == u"Balanza OFF", intervalo > 15000) << intervalo;
    }
}

// Kinds 5 and 6 leave the port to the companion program, which is missing
// here: the operator is told, and the tick hands it the unit price of the
// article being entered (as the tariff look-up left it) and shows the
// weight it left.
TEST_F(BalanzaPuerto, AScaleOfKindFiveIsReadThroughItsCompanionProgram)
{
    t->state<AjustesDispositivos>().BalanzaTipo = QStringLiteral("5");
    t->state<EstadoBalanza>().EsperaPrecioMs = 0;
    t->state<EstadoVenta>().PonPrecioUnitarioActual(QStringLiteral("2,5"));
    GuardaAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("PESO_BALANZA"), QStringLiteral("9"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Falta el programa BalanzaPalvo.exe"));
        d.accept();
    });
    ASSERT_TRUE(ArrancaBalanzaVentas(t.app()));
    t.dialogs().verifyAllShown();
    auto &b = t->state<BalanzaVentas>();
    b.TmrBalanzaEpelsa->stop();
    EXPECT_FALSE(b.comCardReader && b.comCardReader->isOpen());
    EXPECT_EQ(LeeAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("PESO_BALANZA")), QStringLiteral("0"));
    GuardaAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("PESO_BALANZA"), QStringLiteral("0,480"));
    TmrBalanzaEpelsa_Timer(t.app());
    EXPECT_EQ(LeeAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("PRECIO_BALANZA")), QStringLiteral("2,5"));
    EXPECT_EQ(t->state<EstadoPantallaVentas>().Label7, QStringLiteral("0,480"));

    // The weight label greys while the program says the weight is not stable.
    const struct {
        const char *estado;
        bool habilitado;
    } estados[] = {{"NO ESTABLE", false}, {"ESTABLE", true}, {"NO ESTABLE", false}, {"OTRO", true}};
    for (const auto &e : estados) {
        SCOPED_TRACE(e.estado);
        GuardaAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("ESTADO_BALANZA"), QString::fromLatin1(e.estado));
        TmrBalanzaEpelsa_Timer(t.app());
        EXPECT_EQ(t->state<EstadoPantallaVentas>().Label7Habilitado, e.habilitado);
    }
}

// The reconnect by kind: a scale that sends by itself is not polled; kind 4
// is polled every 500 ms, other port kinds (and "04") every second; kinds 5 and 6 have
// the companion program this till started ended and started again.
TEST_F(BalanzaPuerto, TheReconnectActsByKind)
{
    auto &b = t->state<BalanzaVentas>();
    for (const auto &[tipo, intervalo] : {std::pair{"0", 0}, std::pair{"4", 500}, std::pair{"1", 1000},
                                         std::pair{"04", 1000}}) {
        SCOPED_TRACE(tipo);
        t->state<AjustesDispositivos>().BalanzaTipo = QString::fromLatin1(tipo);
        ASSERT_TRUE(ReconectaBalanzaVentas(t.app()));
        if (intervalo == 0) {
            EXPECT_FALSE(b.TmrBalanzaEpelsa && b.TmrBalanzaEpelsa->isActive());
        } else {
            ASSERT_TRUE(b.TmrBalanzaEpelsa && b.TmrBalanzaEpelsa->isActive());
            EXPECT_EQ(b.TmrBalanzaEpelsa->interval(), intervalo);
        }
        EXPECT_TRUE(b.comCardReader && b.comCardReader->isOpen());
        // A port dropped while the till stood idle is opened again.
        b.comCardReader->close();
        InicializaPuertoBalanza(t.app());
        EXPECT_TRUE(b.comCardReader->isOpen());
    }

    // A companion program that stays up until it is ended.
    ParaBalanzaVentas(t.app());
    ASSERT_TRUE(t.folder().write(QStringLiteral("BalanzaPalvo.exe"), "#!/bin/sh\nexec sleep 60\n"));
    QFile::setPermissions(t.folder().file(QStringLiteral("BalanzaPalvo.exe")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    t->state<AjustesDispositivos>().BalanzaTipo = QStringLiteral("5");
    t->state<EstadoBalanza>().EsperaPrecioMs = 0;
    b.EsperaFinProgramaMs = 100;
    const auto vivo = [](qint64 pid) { return pid > 0 && ::kill(pid_t(pid), 0) == 0; };
    ASSERT_TRUE(ArrancaBalanzaVentas(t.app()));
    const qint64 primero = b.PidPrograma;
    ASSERT_TRUE(vivo(primero));
    // The waiter picker's reopening after a long wait only tells the
    // companion program the line settings: it neither starts a second one
    // nor changes the polling.
    EXPECT_TRUE(b.BalanzaActiva);
    b.TmrBalanzaEpelsa->setInterval(400);
    InicializaPuertoBalanza(t.app());
    EXPECT_EQ(b.PidPrograma, primero);
    EXPECT_EQ(b.TmrBalanzaEpelsa->interval(), 400);
    ASSERT_TRUE(ReconectaBalanzaVentas(t.app()));
    const qint64 segundo = b.PidPrograma;
    EXPECT_TRUE(vivo(segundo));
    EXPECT_NE(segundo, primero);
    EXPECT_EQ(b.TmrBalanzaEpelsa->interval(), 150);
    EXPECT_FALSE(b.comCardReader && b.comCardReader->isOpen());
    if (segundo > 0)
        ::kill(pid_t(segundo), SIGTERM);

    // A process that now holds the id of the one the till started is not
    // the till's: the next reconnect leaves it running.
    // Started a few clock ticks later, so its start time is its own.
    QThread::msleep(50);
    QProcess otro;
    otro.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(otro.waitForStarted());
    b.PidPrograma = otro.processId();
    ASSERT_TRUE(ReconectaBalanzaVentas(t.app()));
    EXPECT_TRUE(vivo(otro.processId()));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("El programa de la balanza ya no está en marcha")));
    otro.kill();
    otro.waitForFinished();
    if (b.PidPrograma > 0)
        ::kill(pid_t(b.PidPrograma), SIGTERM);
}

// The weight on the customer display: written once over a blanked display
// while it stays the same, blanked once when the scale is emptied.
TEST_F(BalanzaPuerto, TheWeightGoesToTheCustomerDisplayOnceItChanges)
{
    test::PseudoTerminal visor;
    ASSERT_TRUE(visor.isValid());
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(platform::kPortsSection),
                                     QStringLiteral("COM6"), visor.slavePath());
    auto &aj = t->state<AjustesDispositivos>();
    aj.VisorActivo = true;
    aj.PuertoVisor = QStringLiteral("COM6");
    aj.TipoVisor = QStringLiteral("2");
    const QByteArray blanco = QByteArray(40, ' ') + "\r\n";
    const struct {
        const char *peso;
        QByteArray enviado;
    } pasos[] = {
        {"abc", {}},
        {"1,250", blanco + QByteArray(35, ' ') + "1,250\r\n"},
        {"1,250", {}},
        {"0,000", blanco},
        {"0,000", {}},
    };
    for (const auto &p : pasos) {
        MuestraPesoVisor(t.app(), QString::fromLatin1(p.peso));
        const QByteArray leido = visor.readFromDevice(int(p.enviado.size()) + 1, 200);
        EXPECT_EQ(leido, p.enviado) << p.peso;
    }
}

// A scale port that cannot be opened is told, three times at most, until
// the operator reconnects it.
TEST(BalanzaVentasSinPuerto, AScalePortThatFailsIsToldThreeTimesAtMost)
{
    test::TestApp t;
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(platform::kPortsSection),
                                     QStringLiteral("COM5"), t.folder().file(QStringLiteral("no_existe")));
    t->state<AjustesDispositivos>().PuertoBalanza = QStringLiteral("COM5");
    t->state<AjustesDispositivos>().BalanzaTipo = QStringLiteral("1");
    int avisos = 0;
    for (int i = 0; i < 3; ++i)
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                      QStringLiteral("ERROR INICIALIZANDO PARAMETROS DE BALANZA\rse desactivan las pesadas"));
            ++avisos;
            d.accept();
        });
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(ArrancaBalanzaVentas(t.app()));
    t.dialogs().verifyAllShown();
    EXPECT_EQ(avisos, 3);
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        ++avisos;
        d.accept();
    });
    EXPECT_FALSE(ReconectaBalanzaVentas(t.app()));
    EXPECT_EQ(avisos, 4);
    // The reconnect's polling holds for a port still missing: its tick
    // tries the port again every second.
    const auto &b = t->state<BalanzaVentas>();
    ASSERT_TRUE(b.TmrBalanzaEpelsa && b.TmrBalanzaEpelsa->isActive());
    EXPECT_EQ(b.TmrBalanzaEpelsa->interval(), 1000);
    ParaBalanzaVentas(t.app());
}

// A scale plugged in after the start: the label stays for the reconnect,
// and a polled kind takes the port up on its own tick; kind 0, which is
// not polled, waits for the reconnect.
TEST(BalanzaVentasSinPuerto, AScalePluggedInLaterIsTakenUpByThePolledKinds)
{
    for (const char *tipo : {"1", "0"}) {
        SCOPED_TRACE(tipo);
        const bool sondeada = QByteArrayView(tipo) != "0";
        test::TestApp t;
        test::PseudoTerminal balanza;
        ASSERT_TRUE(balanza.isValid());
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(platform::kPortsSection),
                                         QStringLiteral("COM5"), t.folder().file(QStringLiteral("no_existe")));
        t->state<AjustesDispositivos>().PuertoBalanza = QStringLiteral("COM5");
        t->state<AjustesDispositivos>().BalanzaTipo = QString::fromLatin1(tipo);
        t->state<ParametrosMoneda>().ComaDecimal = true;
        t.dialogs().expect(QStringLiteral("FrmMensaje"), tpv::platform::ScriptedDialogs::accept());
        EXPECT_FALSE(ArrancaBalanzaVentas(t.app()));
        t.dialogs().verifyAllShown();
        auto &pv = t->state<EstadoPantallaVentas>();
        auto &b = t->state<BalanzaVentas>();
        EXPECT_TRUE(pv.Label7Visible);
        EXPECT_EQ(pv.Label7, QStringLiteral("0,0"));
        ASSERT_EQ(b.TmrBalanzaEpelsa && b.TmrBalanzaEpelsa->isActive(), sondeada);
        if (sondeada) {
            b.TmrBalanzaEpelsa->stop();
            // Plugged in: the next tick opens the port, the one after reads it.
            t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(platform::kPortsSection),
                                             QStringLiteral("COM5"), balanza.slavePath());
            TmrBalanzaEpelsa_Timer(t.app());
            ASSERT_TRUE(b.comCardReader && b.comCardReader->isOpen());
            ASSERT_TRUE(balanza.writeFromDevice("+ 1.250 kg\r"));
            TmrBalanzaEpelsa_Timer(t.app());
            EXPECT_EQ(pv.Label7, QStringLiteral("1,250"));
        }
        ParaBalanzaVentas(t.app());
    }
}

TEST(BalanzaVentasSinPuerto, NoScalePortLeavesTheWeightLabelHidden)
{
    test::TestApp t;
    for (const char *puerto : {"", "0", "USB1"}) {
        t->state<AjustesDispositivos>().PuertoBalanza = QString::fromLatin1(puerto);
        EXPECT_FALSE(ArrancaBalanzaVentas(t.app())) << puerto;
        EXPECT_FALSE(t->state<EstadoPantallaVentas>().Label7Visible);
    }
}

// A scale on a parallel port: the companion program is told the port and
// an empty weight, but nothing is opened or started, the weight label
// stays as it was and the tick never runs, whatever the kind.
TEST(BalanzaVentasSinPuerto, AParallelScalePortOpensNothingButTellsTheCompanionProgram)
{
    for (const char *tipo : {"1", "5"}) {
        SCOPED_TRACE(tipo);
        test::TestApp t;
        test::PseudoTerminal balanza;
        ASSERT_TRUE(balanza.isValid());
        // A device behind the name: a port opened by mistake would open.
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(platform::kPortsSection),
                                         QStringLiteral("LPT1"), balanza.slavePath());
        t->state<AjustesDispositivos>().PuertoBalanza = QStringLiteral("lpt1");
        t->state<AjustesDispositivos>().BalanzaTipo = QString::fromLatin1(tipo);
        GuardaAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("PESO_BALANZA"), QStringLiteral("1,5"));
        EXPECT_FALSE(ArrancaBalanzaVentas(t.app()));
        EXPECT_FALSE(t->state<EstadoPantallaVentas>().Label7Visible);
        const auto &b = t->state<BalanzaVentas>();
        EXPECT_FALSE(b.comCardReader && b.comCardReader->isOpen());
        EXPECT_FALSE(b.TmrBalanzaEpelsa && b.TmrBalanzaEpelsa->isActive());
        EXPECT_EQ(b.PidPrograma, 0);
        EXPECT_EQ(LeeAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("PESO_BALANZA")), QStringLiteral("0"));
        EXPECT_EQ(LeeAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("PUERTO_BALANZA")), QStringLiteral("LPT1"));
        ParaBalanzaVentas(t.app());
    }
}

// A scale unplugged between two ticks: the reader that fails logs where it
// stood, once however many ticks fail the same way; kind 4's command
// sender has its own line, without the step text.
TEST(BalanzaVentasDesenchufada, TheReaderThatFailsLogsTheStepItReached)
{
    const struct {
        const char *tipo;
        const char *empieza;
        const char *acaba;
    } casos[] = {
        {"1", " FALLO TIMER ", " linea error 3 txt Fin sub"},
        {"4", " FALLO TIMER 800", " linea error 3"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        test::PseudoTerminal balanza;
        ASSERT_TRUE(balanza.isValid());
        test::TestApp t;
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(platform::kPortsSection),
                                         QStringLiteral("COM5"), balanza.slavePath());
        t->state<AjustesDispositivos>().PuertoBalanza = QStringLiteral("COM5");
        t->state<AjustesDispositivos>().BalanzaTipo = QString::fromLatin1(c.tipo);
        auto &b = t->state<BalanzaVentas>();
        ASSERT_TRUE(ArrancaBalanzaVentas(t.app()));
        b.TmrBalanzaEpelsa->stop();
        b.EsperaRespuestaMs = 200;
        // A reading that went well leaves its last step text.
        ASSERT_TRUE(balanza.writeFromDevice("0.500\r"));
        TmrBalanzaEpelsa_Timer(t.app());
        balanza.unplug();
        TmrBalanzaEpelsa_Timer(t.app());
        TmrBalanzaEpelsa_Timer(t.app());
        const QStringList lineas = t.dayLog().split(u'\n');
        QStringList fallos;
        for (const QString &l : lineas)
            if (l.contains(QLatin1String(" FALLO TIMER ")) || l.contains(QLatin1String(" FALLO TIMER 800")))
                fallos << l;
        ASSERT_EQ(fallos.size(), 1) << t.dayLog().toStdString();
        const QString &fallo = fallos.first();
        const qsizetype empieza = fallo.indexOf(QLatin1String(c.empieza));
        ASSERT_GE(empieza, 0) << fallo.toStdString();
        EXPECT_TRUE(fallo.trimmed().endsWith(QLatin1String(c.acaba))) << fallo.toStdString();
        // The port's own words come between.
        EXPECT_GT(fallo.trimmed().size(), empieza + qsizetype(strlen(c.empieza) + strlen(c.acaba))) << fallo.toStdString();
        EXPECT_FALSE(b.LeyendoBalanza);
        ParaBalanzaVentas(t.app());
    }
}

} // namespace
