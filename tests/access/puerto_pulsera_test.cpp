#include "access/puerto_pulsera.h"
#include "state/ajustes_dispositivos.h"
#include "support/pseudo_terminal.h"
#include "support/test_app.h"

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

    // Opened again, it is closed first and reads what the reader sends.
    tpv::AbrePuertoPulsera(t.app());
    ASSERT_TRUE(puerto->isOpen());
    ASSERT_TRUE(lector.writeFromDevice("1234\r"));
    ASSERT_TRUE(puerto->waitForReadyRead(1000));
    EXPECT_TRUE(puerto->readAll().startsWith("1"));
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
}

} // namespace
