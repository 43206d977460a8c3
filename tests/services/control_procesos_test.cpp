// Process control of the companion programs with stand-in programs (copies
// of sleep under names no real companion has, so that no other test takes
// them for a running control program): started by argument list and
// tracked by process id, started again when they stop, and only this
// till's own children stopped, whatever the name of a stranger's program.
#include "services/control_procesos.h"

#include "core/sistema.h"
#include "support/test_app.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/types.h>

#include <gtest/gtest.h>

namespace {

using namespace tpv;
using platform::ScriptedDialogs;

class ControlProcesos : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (const ProcesoEnMarcha &p : ProcesosEnMarcha(t.app()))
            DetieneProceso(t.app(), p.pid);
        if (ajeno.state() != QProcess::NotRunning) {
            ajeno.kill();
            ajeno.waitForFinished();
        }
    }

    // A stand-in: a copy of sleep under the program's name, so the
    // machine's process list shows that name.
    QString programa(const QString &nombre)
    {
        const QString ruta = t.folder().file(nombre);
        QFile::remove(ruta);
        EXPECT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), ruta));
        QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::ExeOwner);
        return ruta;
    }

    bool vivo(qint64 pid) { return ::kill(pid_t(pid), 0) == 0; }

    test::TestApp t;
    QProcess ajeno;
};

TEST_F(ControlProcesos, AStoppedCompanionIsStartedAgainAndOnlyOwnChildrenAreStopped)
{
    const QString prueba = programa(QStringLiteral("palvoprueba"));
    const qint64 pid = ArrancaCompanero(t.app(), prueba, {QStringLiteral("30")});
    ASSERT_NE(pid, 0);
    EXPECT_TRUE(EstaEnEjecucion(t.app(), QStringLiteral("PALVOPRUEBA.EXE")));
    EXPECT_FALSE(EstaEnEjecucion(t.app(), QString()));

    // A program of a stranger whose name begins the same way.
    ajeno.start(programa(QStringLiteral("palvoAjeno")), {QStringLiteral("30")});
    ASSERT_TRUE(ajeno.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return EstaEnEjecucion(t.app(), QStringLiteral("palvoajeno.exe")); }, 3000));

    // The companion ends on its own: the watchdog starts it again.
    ::kill(pid_t(pid), SIGKILL);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !EstaProcesoEnMarcha(t.app(), QStringLiteral("palvoprueba")); }, 3000));
    EXPECT_EQ(VigilaCompaneros(t.app()), 1);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Se vuelve a arrancar palvoprueba")));
    ASSERT_EQ(ProcesosEnMarcha(t.app()).size(), 1);
    const qint64 otro = ProcesosEnMarcha(t.app()).first().pid;
    EXPECT_NE(otro, pid);
    EXPECT_EQ(VigilaCompaneros(t.app()), 0);

    // "palvo" stops this till's program only, and it is not watched after.
    TerminaProcesoQueEmpieza(t.app(), QStringLiteral("PALVO"));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Terminando el proceso 2 palvoprueba")));
    EXPECT_FALSE(vivo(otro) && EstaProcesoEnMarcha(t.app(), QStringLiteral("palvoprueba")));
    EXPECT_EQ(ajeno.state(), QProcess::Running);
    EXPECT_EQ(VigilaCompaneros(t.app()), 0);
    EXPECT_TRUE(ProcesosEnMarcha(t.app()).isEmpty());

    // Empty texts stop nothing.
    ArrancaCompanero(t.app(), prueba, {QStringLiteral("30")});
    TerminaProcesoQueContiene(t.app(), QString());
    TerminaProcesoQueEmpieza(t.app(), QStringLiteral("  "));
    EXPECT_EQ(ProcesosEnMarcha(t.app()).size(), 1);
    TerminaProcesoQueContiene(t.app(), QStringLiteral("PRUEB"));
    EXPECT_TRUE(ProcesosEnMarcha(t.app()).isEmpty());
}

TEST_F(ControlProcesos, TheGuardedServerIsLeftAndAMissingProgramIsToldOnce)
{
    const QString servidor = programa(QStringLiteral("dozudarizir"));
    ASSERT_NE(ArrancaCompanero(t.app(), servidor, {QStringLiteral("30")}), 0);
    ASSERT_TRUE(t.folder().write(QStringLiteral("autoarranqueserver.bat"), ""));
    TerminaProcesoExacto(t.app(), QStringLiteral("DOZUDARIZIR.EXE"));
    EXPECT_EQ(ProcesosEnMarcha(t.app()).size(), 1);
    // The guard looks at the whole text only.
    TerminaProcesoQueContiene(t.app(), QStringLiteral("zudar"));
    EXPECT_TRUE(ProcesosEnMarcha(t.app()).isEmpty());

    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ArrancaCompanero(t.app(), t.folder().file(QStringLiteral("ConectorDadiva/ConectorDadiva.exe"))), 0);
    EXPECT_EQ(t.dayLog().count(QStringLiteral("No se puede arrancar ConectorDadiva.exe")), 1);
}

TEST_F(ControlProcesos, TheProcessListGoesToTheDayLogBetweenMarkers)
{
    ArrancaCompanero(t.app(), programa(QStringLiteral("PalvoListado")), {QStringLiteral("30")});
    RegistraProcesosEnEjecucion(t.app());
    const QString log = t.dayLog();
    const auto inicio = log.indexOf(QStringLiteral("*** procesos en ejecucion"));
    const auto fin = log.indexOf(QStringLiteral("*** **********************"));
    ASSERT_GE(inicio, 0);
    ASSERT_GT(fin, inicio);
    EXPECT_TRUE(log.mid(inicio, fin - inicio).contains(QStringLiteral("palvolistado")));
}

TEST_F(ControlProcesos, AnUnreadableProcessTableIsLoggedAndCountsAsNotRunning)
{
    const QString prueba = programa(QStringLiteral("palvoTabla"));
    ajeno.start(prueba, {QStringLiteral("30")});
    ASSERT_TRUE(ajeno.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return EstaEnEjecucion(t.app(), QStringLiteral("palvotabla")); }, 3000));
    t->state<TablaProcesos>().raiz = t.folder().file(QStringLiteral("sin_tabla"));
    EXPECT_FALSE(EstaEnEjecucion(t.app(), QStringLiteral("palvotabla")));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("problema al buscar el proceso camaras")));
    RegistraProcesosEnEjecucion(t.app());
    const QString log = t.dayLog();
    EXPECT_TRUE(log.contains(QStringLiteral("*** ERROR ***")));
    EXPECT_FALSE(log.contains(QStringLiteral("*** procesos en ejecucion")));
    EXPECT_FALSE(log.contains(QStringLiteral("*** **********************")));
}

} // namespace
