// The remote-assistance screen: each support key starts its program of the
// program folder and closes; a missing program closes it in silence.
#include "core/sistema.h"
#include "services/asistencia_remota.h"
#include "support/test_app.h"
#include "ui/touch_button.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

class AsistenciaRemota : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (const ProcesoEnMarcha &p : ProcesosEnMarcha(t.app()))
            DetieneProceso(t.app(), p.pid);
    }

    void programa(const QString &nombre)
    {
        QFile f(t.folder().file(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\ntouch \"$0.run\"\nexec sleep 5\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }

    bool arrancado(const QString &nombre, int ms = 5000)
    {
        return QTest::qWaitFor([&] { return QFile::exists(t.folder().file(nombre + QStringLiteral(".run"))); }, ms);
    }

    // Presses the key on a fresh screen; true when the screen closed.
    bool pulsa(ui::TouchButton *Form1::*tecla)
    {
        Form1 f(t.app());
        f.show();
        (f.*tecla)->click();
        return !f.isVisible() && f.result() == QDialog::Accepted;
    }

    test::TestApp t;
};

TEST_F(AsistenciaRemota, EachSupportKeyStartsItsProgramAndCloses)
{
    programa(QStringLiteral("soportepalvo.exe"));
    EXPECT_EQ(ProgramaSoporte(t.app(), 1), t.folder().file(QStringLiteral("soportepalvo.exe")));
    EXPECT_TRUE(pulsa(&Form1::Command7));
    EXPECT_TRUE(arrancado(QStringLiteral("soportepalvo.exe")));

    programa(QStringLiteral("soportepalvo1.exe"));
    programa(QStringLiteral("soportepalvo3.exe"));
    EXPECT_TRUE(pulsa(&Form1::Command7));
    EXPECT_TRUE(arrancado(QStringLiteral("soportepalvo1.exe")));
    EXPECT_TRUE(pulsa(&Form1::SonicClickUltra1));
    EXPECT_TRUE(arrancado(QStringLiteral("soportepalvo3.exe")));
    // No second support program: the screen closes, nothing is said.
    EXPECT_TRUE(pulsa(&Form1::Command2));
    EXPECT_FALSE(arrancado(QStringLiteral("soportepalvo2.exe"), 300));
    EXPECT_TRUE(pulsa(&Form1::Command1));
    t.dialogs().verifyAllShown();
}

} // namespace
