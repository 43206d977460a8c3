#include "access/frm_clave2.h"
#include "access/frm_control_presencia.h"
#include "access/puerto_pulsera.h"
#include "core/operadores.h"
#include "core/reconexion.h"
#include "platform/wait.h"
#include "state/ajustes_dispositivos.h"
#include "support/pseudo_terminal.h"
#include "support/test_app.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>
#include <termios.h>

namespace {

using tpv::AjustesDispositivos;

void asignaPuerto(tpv::test::TestApp &t, const QString &puerto, const QString &dispositivo)
{
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), puerto,
                                     dispositivo);
}

TEST(PuertoPulsera, OpensTheReaderPortWithItsLineSettings)
{
    tpv::test::PseudoTerminal lector;
    ASSERT_TRUE(lector.isValid());
    tpv::test::TestApp t;
    asignaPuerto(t, QStringLiteral("COM3"), lector.slavePath());
    auto &a = t->state<AjustesDispositivos>();
    a.PuertoPulseraOper = QStringLiteral("3");  // as the start-up leaves it: what follows "COM"
    a.ConfigPuertoPulsera = QStringLiteral("19200,n,8,1");

    tpv::AbrePuertoPulsera(t.app());
    auto &puerto = t->state<tpv::PuertoPulsera>().MSPulseraOperador;
    ASSERT_TRUE(puerto);
    EXPECT_TRUE(puerto->isOpen());
    EXPECT_EQ(a.PuertoPulseraOper, "COM3");
    termios linea{};
    ASSERT_TRUE(lector.portSettings(linea));
    EXPECT_EQ(cfgetispeed(&linea), speed_t(B19200));

    // Opened again, it is closed first and collects what the reader sends.
    tpv::AbrePuertoPulsera(t.app());
    ASSERT_TRUE(puerto->isOpen());
    ASSERT_TRUE(lector.writeFromDevice("1234\r"));
    EXPECT_EQ(tpv::platform::waitUntil([&] { return t->state<tpv::PuertoPulsera>().BufferPulsera.startsWith(u'1'); }, 1000, 10),
              tpv::platform::WaitResult::Done);
}

TEST(PuertoPulsera, EachFailingStepIsLoggedAndTheNextRuns)
{
    tpv::test::TestApp t;
    asignaPuerto(t, QStringLiteral("COM7"), t.folder().file(QStringLiteral("no_existe")));
    auto &a = t->state<AjustesDispositivos>();
    a.PuertoPulseraOper = QStringLiteral("COM7");
    a.ConfigPuertoPulsera = QStringLiteral("rapido");

    tpv::AbrePuertoPulsera(t.app());
    EXPECT_FALSE(t->state<tpv::PuertoPulsera>().MSPulseraOperador->isOpen());
    EXPECT_EQ(a.PuertoPulseraOper, "COM7");
    const auto log = t.folder().read(QStringLiteral("log_050324.dat"));
    ASSERT_TRUE(log.has_value());
    EXPECT_TRUE(log->contains("Mspulseras Configuraci")) << log->toStdString();
    EXPECT_EQ(log->count("Mspulseras "), 2);
    EXPECT_TRUE(t->state<tpv::PuertoPulsera>().FalloPuertoPulsera);
}

// The operator screens warn of the reader whenever a step of its opening
// failed, also when the port itself opened; a clean opening clears it.
TEST(PuertoPulsera, AFailedStepMarksTheReaderEvenWhenThePortOpens)
{
    tpv::test::PseudoTerminal lector;
    ASSERT_TRUE(lector.isValid());
    tpv::test::TestApp t;
    asignaPuerto(t, QStringLiteral("COM4"), lector.slavePath());
    auto &a = t->state<AjustesDispositivos>();
    auto &pulsera = t->state<tpv::PuertoPulsera>();
    a.PuertoPulseraOper = QStringLiteral("COM4");
    a.ConfigPuertoPulsera = QStringLiteral("rapido");

    tpv::AbrePuertoPulsera(t.app());
    ASSERT_TRUE(pulsera.MSPulseraOperador->isOpen());
    EXPECT_TRUE(pulsera.FalloPuertoPulsera);

    a.ConfigPuertoPulsera = QStringLiteral("9600,n,8,1");
    tpv::AbrePuertoPulsera(t.app());
    ASSERT_TRUE(pulsera.MSPulseraOperador->isOpen());
    EXPECT_FALSE(pulsera.FalloPuertoPulsera);
}

// A wristband read reaches the attendance screen in front without its
// final carriage return; the readers' own message is dropped, leaving the
// code box as it was, and a code sent right after it is a read of its own;
// a read with no operator screen in front is dropped.
TEST(PuertoPulsera, AReadGoesToTheOperatorScreenInFront)
{
    tpv::test::PseudoTerminal lector;
    ASSERT_TRUE(lector.isValid());
    tpv::test::TestApp t;
    auto &ops = t->state<tpv::EstadoOperadores>();
    ops.ListaOperadores.resize(3);
    ops.ListaOperadores[2].Codigo = QStringLiteral("2");
    ops.ListaOperadores[2].Nombre = QStringLiteral("LUIS");
    ops.ListaOperadores[2].CodigoBarras = QStringLiteral("1002");
    ops.LongitudCodigoBarrasOperador = 4;
    asignaPuerto(t, QStringLiteral("COM3"), lector.slavePath());
    auto &a = t->state<AjustesDispositivos>();
    a.PuertoPulseraOper = QStringLiteral("3");
    a.ConfigPuertoPulsera = QStringLiteral("9600,n,8,1");
    tpv::AbrePuertoPulsera(t.app());
    auto &pulsera = t->state<tpv::PuertoPulsera>();
    ASSERT_TRUE(pulsera.MSPulseraOperador->isOpen());
    pulsera.TiempoRespScaner = 150;

    // Nothing in front: the read is dropped and the next starts afresh.
    ASSERT_TRUE(lector.writeFromDevice("9999\r"));
    EXPECT_EQ(tpv::platform::waitUntil([&] { return pulsera.BufferPulsera.isEmpty() && !pulsera.TimerTarjetas->isActive(); },
                                       3000, 20),
              tpv::platform::WaitResult::Done);

    struct Caso {
        const char *enviado;
        const char *caja;  // what the code box holds afterwards
        const char *identificado;  // "0": nobody
    };
    const Caso casos[] = {{"21088817C01\r", "", "0"},
                          {"1002\r", "1002", "2"},
                          {"21088817C01\r1002\r", "1002", "2"}};
    for (const Caso &c : casos) {
        QString caja;
        QString identificado;
        t.dialogs().expect(QStringLiteral("FrmControlPresencia"), [&](QDialog &d) {
            auto &presencia = static_cast<tpv::FrmControlPresencia &>(d);
            EXPECT_TRUE(lector.writeFromDevice(c.enviado));
            tpv::platform::waitUntil([&] { return presencia.operadorIdentificado() == u"2"; }, 800, 20);
            caja = presencia.Text1->text();
            identificado = presencia.operadorIdentificado();
            d.reject();
        });
        tpv::FrmControlPresencia presencia(t.app());
        t->dialogs().show(presencia);
        EXPECT_EQ(caja, QString::fromLatin1(c.caja)) << c.enviado;
        EXPECT_EQ(identificado, QString::fromLatin1(c.identificado)) << c.enviado;
    }

    // While the main database is lost the read waits; it is handed over
    // once the link is back.
    {
        QString perdida;
        QString vuelta;
        t.dialogs().expect(QStringLiteral("FrmControlPresencia"), [&](QDialog &d) {
            auto &presencia = static_cast<tpv::FrmControlPresencia &>(d);
            t->state<tpv::EstadoReconexion>().ConexionActiva = false;
            EXPECT_TRUE(lector.writeFromDevice("1002\r"));
            tpv::platform::waitUntil([&] { return presencia.operadorIdentificado() == u"2"; }, 500, 20);
            perdida = presencia.operadorIdentificado();
            EXPECT_EQ(pulsera.BufferPulsera, QStringLiteral("1002\r"));
            t->state<tpv::EstadoReconexion>().ConexionActiva = true;
            tpv::platform::waitUntil([&] { return presencia.operadorIdentificado() == u"2"; }, 800, 20);
            vuelta = presencia.operadorIdentificado();
            d.reject();
        });
        tpv::FrmControlPresencia presencia(t.app());
        t->dialogs().show(presencia);
        EXPECT_EQ(perdida, QStringLiteral("0"));
        EXPECT_EQ(vuelta, QStringLiteral("2"));
    }

    // The password keypad in front shows its empty value once a read
    // begins, then takes the read whole and accepts it.
    QString alEmpezar;
    t.dialogs().expect(QStringLiteral("FrmClave2"), [&](QDialog &d) {
        auto &clave = static_cast<tpv::FrmClave2 &>(d);
        clave.Text1->setText(QStringLiteral("77"));
        EXPECT_TRUE(lector.writeFromDevice("1"));
        tpv::platform::waitUntil([&] { return !pulsera.BufferPulsera.isEmpty(); }, 800, 5);
        alEmpezar = clave.Text1->text();
        EXPECT_TRUE(lector.writeFromDevice("002\r"));
        tpv::platform::waitUntil([&] { return clave.Resultado().has_value(); }, 800, 20);
        if (!clave.Resultado())
            d.reject();
    });
    tpv::FrmClave2 clave(t.app());
    t->dialogs().show(clave);
    EXPECT_EQ(alEmpezar, QStringLiteral("0,000"));
    EXPECT_EQ(clave.Resultado(), std::optional<QString>(QStringLiteral("1002")));
}

} // namespace
