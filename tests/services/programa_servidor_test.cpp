// The companion server programs: how each is started, left alone or
// restarted, and the checks of their installation folders.
#include "core/mensajes.h"
#include "core/sistema.h"
#include "services/carta_web.h"
#include "services/control_procesos.h"
#include "services/programa_servidor.h"
#include "state/ajustes_conexion.h"
#include "support/test_app.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

class ProgramaServidor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t->state<AjustesConexion>().ServidorSql = QStringLiteral("127.0.0.1");
        // The spaces and the semicolon are deliberate: passed through a shell or split on blanks,
        // this name would arrive as several words, while the tests expect it as one argument.
        t->state<AjustesConexion>().NombreBase = QStringLiteral("tpv; rm -rf /");
    }

    void TearDown() override
    {
        for (const ProcesoEnMarcha &p : ProcesosEnMarcha(t.app()))
            DetieneProceso(t.app(), p.pid);
    }

    // A stand-in program that writes its arguments, one a line, and its
    // working folder into `<name>.args`, then stays up a little.
    void programa(const QString &carpeta, const QString &nombre)
    {
        QDir(t.folder().path()).mkpath(carpeta);
        const QString ruta = t.folder().file(carpeta + u'/' + nombre);
        QFile f(ruta);
        // A fatal assertion leaves only this helper, not the calling test, which then fails later
        // when the program does not start.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The arguments file appears whole (written aside, then renamed), so a
        // reader never sees it half written.
        f.write("#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > \"$0.tmp\"\nmv \"$0.tmp\" \"$0.args\"\n"
                "exec sleep 5\n");
        // Closing flushes the script and frees it to be run: Linux refuses to execute a file that
        // is still open for writing.
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }

    // The first entry is the working folder, because the script runs pwd before echoing its
    // arguments. The list is empty if no file appears within five seconds. Blank lines are
    // dropped, so an empty argument would not show up here.
    QStringList argumentos(const QString &carpeta, const QString &nombre)
    {
        QFile f(t.folder().file(carpeta + u'/' + nombre + QStringLiteral(".args")));
        if (!QTest::qWaitFor([&] { return f.exists() && f.size() > 0; }, 5000) || !f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    test::TestApp t;
};

TEST_F(ProgramaServidor, EachKnownProgramGetsItsArgumentsAsAListInItsFolder)
{
    // The mark <dir> stands for the program's full folder, known only at run time. For the first
    // case the expected list is therefore the working folder, then -p, then that same folder
    // again.
    const struct {
        QString carpeta, programa;
        QStringList extra;
    } casos[] = {
        {QStringLiteral("cartaweb/web"), QStringLiteral("NGINX_Carta.exe"), {QStringLiteral("-p"), QStringLiteral("<dir>")}},
        {QStringLiteral("cartaweb/servidor"), QStringLiteral("PalvoCartaServer.exe"),
         {QStringLiteral("127.0.0.1"), QStringLiteral("tpv; rm -rf /")}},
        {QStringLiteral("servidor"), QStringLiteral("dozudarizir.exe"), {QStringLiteral("127.0.0.1"), QStringLiteral("tpv; rm -rf /")}},
        {QStringLiteral("otro"), QStringLiteral("centralimpresora.exe"), {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.programa.toStdString());
        programa(c.carpeta, c.programa);
        ASSERT_TRUE(ArrancaProgramaServidor(t.app(), c.carpeta, c.programa, QString(), false));
        // The temporary folder may be reached through a symbolic link, and pwd may print either
        // form, so both sides of the working folder are made canonical. The -p argument is
        // compared as it was passed.
        const QString dir = QDir(t.folder().file(c.carpeta)).canonicalPath();
        QStringList esperado{dir};
        for (const QString &a : c.extra)
            esperado << (a == u"<dir>" ? t.folder().file(c.carpeta) : a);
        QStringList leido = argumentos(c.carpeta, c.programa);
        // A timeout gives an empty list, where index 0 would be out of range; the comparison below
        // then reports the failure.
        if (!leido.isEmpty())
            leido[0] = QDir(leido[0]).canonicalPath();
        EXPECT_EQ(leido, esperado);
    }
    // The folder and file are written with a capital R but asked for in lower case, so the start
    // has to succeed despite the difference, even on a file system that tells the cases apart.
    programa(QStringLiteral("conectorRecever"), QStringLiteral("conectorRecever.exe"));
    ASSERT_TRUE(ArrancaProgramaServidor(t.app(), QStringLiteral("conectorrecever"), QStringLiteral("conectorrecever.exe"),
                                        QString(), true));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Arrancando recever")));
}

TEST_F(ProgramaServidor, ARunningCopyIsLeftAloneUnlessRestartedAndAMissingOneIsOnlyLogged)
{
    programa(QStringLiteral("servidor"), QStringLiteral("dozudarizir.exe"));
    ASSERT_TRUE(ArrancaProgramaServidor(t.app(), QStringLiteral("servidor"), QStringLiteral("dozudarizir.exe"), QString(), false));
    // value(0) gives a default entry when the list is empty, so a failed start shows as a wrong
    // pid or size and not as a crash.
    const qint64 primero = ProcesosEnMarcha(t.app()).value(0).pid;
    EXPECT_FALSE(ArrancaProgramaServidor(t.app(), QStringLiteral("servidor"), QStringLiteral("dozudarizir.exe"), QString(), false));
    ASSERT_EQ(ProcesosEnMarcha(t.app()).size(), 1);
    EXPECT_EQ(ProcesosEnMarcha(t.app()).value(0).pid, primero);
    // With the restart flag the count stays at one but the pid changes, which shows that the old
    // copy was stopped and not merely joined by a second.
    EXPECT_TRUE(ArrancaProgramaServidor(t.app(), QStringLiteral("servidor"), QStringLiteral("dozudarizir.exe"), QString(), true));
    ASSERT_EQ(ProcesosEnMarcha(t.app()).size(), 1);
    EXPECT_NE(ProcesosEnMarcha(t.app()).value(0).pid, primero);

    EXPECT_FALSE(ArrancaProgramaServidor(t.app(), QStringLiteral("web"), QStringLiteral("nginx.exe"), QString(), true));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("No existe ") + t.folder().file(QStringLiteral("web/nginx.exe"))));
}

// A copy another start left running (a former session of the till, the
// installation's own service) counts as running: the web-menu servers are
// not started twice, and a restart still starts the program.
TEST_F(ProgramaServidor, ACopyRunningOnTheMachineIsLeftAloneWithoutARestart)
{
    programa(QStringLiteral("cartaweb/web"), QStringLiteral("nginx_carta.exe"));
    const QString proc = t.folder().file(QStringLiteral("proc"));
    QDir(proc).mkpath(QStringLiteral("4242"));
    QFile cmd(proc + QStringLiteral("/4242/cmdline"));
    ASSERT_TRUE(cmd.open(QIODevice::WriteOnly));
    // Linux keeps a command line as arguments each ended by a NUL byte. The NULs are added as
    // single characters because one inside the literal would cut the text short. The path lies
    // outside the test folder, so the match has to rest on the program's name.
    cmd.write(QByteArray("/opt/tpv/cartaweb/web/nginx_carta.exe") + '\0' + "-p" + '\0');
    cmd.close();
    t->state<TablaProcesos>().raiz = proc;

    EXPECT_FALSE(ArrancaProgramaServidor(t.app(), QStringLiteral("cartaweb/web"), QStringLiteral("NGINX_CARTA.EXE"),
                                         QString(), false));
    // The till's own list is empty, so the refusal above came from the process table.
    EXPECT_TRUE(ProcesosEnMarcha(t.app()).isEmpty());
    EXPECT_TRUE(ArrancaProgramaServidor(t.app(), QStringLiteral("cartaweb/web"), QStringLiteral("nginx_carta.exe"),
                                        QString(), true));
    EXPECT_EQ(ProcesosEnMarcha(t.app()).size(), 1);
}

TEST_F(ProgramaServidor, WithAPrefixItsProcessesStopAndAProgramThatCannotRunIsTold)
{
    programa(QString(), QStringLiteral("centralimpresora.exe"));
    ASSERT_TRUE(ArrancaProgramaServidor(t.app(), QString(), QStringLiteral("centralimpresora.exe"),
                                        QStringLiteral("centralimpresor"), true));
    ASSERT_EQ(ProcesosEnMarcha(t.app()).size(), 1);
    // The answer is registered before the call because the message opens during it.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("No se puede arrancar ") + t.folder().file(QStringLiteral("centralimpresora.BAT")));
        d.accept();
    });
    EXPECT_FALSE(ArrancaProgramaServidor(t.app(), QString(), QStringLiteral("centralimpresora.BAT"),
                                         QStringLiteral("centralimpresor"), true));
    // The first program is gone although its replacement never started: stopping by prefix does
    // not depend on the new start succeeding.
    EXPECT_TRUE(ProcesosEnMarcha(t.app()).isEmpty());
}

// The prefix stop is the companions' own: logged as each of its stops is,
// and a watched companion it stops leaves the watch, so nothing restarts it.
TEST_F(ProgramaServidor, APrefixStopsAWatchedCompanionForGoodAndLogsEachStop)
{
    programa(QString(), QStringLiteral("centralimpresora.exe"));
    const qint64 vigilado = ArrancaCompanero(t.app(), t.folder().file(QStringLiteral("centralimpresora.exe")));
    ASSERT_NE(vigilado, 0);
    ASSERT_TRUE(ArrancaProgramaServidor(t.app(), QString(), QStringLiteral("centralimpresora.exe"),
                                        QStringLiteral("centralimpresor"), true));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Terminando el proceso 2 centralimpresora.exe")));
    const QList<ProcesoEnMarcha> enMarcha = ProcesosEnMarcha(t.app());
    ASSERT_EQ(enMarcha.size(), 1);
    EXPECT_NE(enMarcha.first().pid, vigilado);
    // Had the stopped companion stayed on the watch, this round would have started it again and
    // returned more than 0.
    EXPECT_EQ(VigilaCompaneros(t.app()), 0);
    EXPECT_EQ(ProcesosEnMarcha(t.app()).size(), 1);
}

// The watchdog starts a server that no longer runs, leaves one that runs,
// and stays out while the installation keeps the server up by itself.
TEST_F(ProgramaServidor, TheWatchdogStartsTheServerOnlyWhenItIsNotRunning)
{
    const QString linea = QStringLiteral("Server apagado, se intenta volver a arrancar");
    QDir(t.folder().path()).mkpath(QStringLiteral("servidor"));
    const QString servidor = t.folder().file(QStringLiteral("servidor/dozudarizir.exe"));
    // A program that runs under the server's own name: its two arguments
    // (server and database names) are the seconds it stays up.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), servidor));
    // Run as "sleep 20 0", the copy adds its arguments and stays up 20 seconds, long enough for
    // the checks below.
    t->state<AjustesConexion>().ServidorSql = QStringLiteral("20");
    t->state<AjustesConexion>().NombreBase = QStringLiteral("0");
    t.folder().write(QStringLiteral("autoarranqueserver.bat"), "x");
    VigilaServidor(t.app());
    EXPECT_FALSE(t.dayLog().contains(linea));
    ASSERT_TRUE(QFile::remove(t.folder().file(QStringLiteral("autoarranqueserver.bat"))));

    VigilaServidor(t.app());
    EXPECT_EQ(t.dayLog().count(linea), 1);
    // A child just started may not yet appear under its new name; without this wait the next round
    // could find no server and log the line a second time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return EstaEnEjecucion(t.app(), QStringLiteral("DOZUDARIZIR.EXE")); }, 5000));
    VigilaServidor(t.app());
    EXPECT_EQ(t.dayLog().count(linea), 1);
}

// A process table that cannot be read is a failure of the watchdog, logged
// as such: the server is not started again on a guess.
TEST_F(ProgramaServidor, TheWatchdogStartsNothingWhenTheProcessTableCannotBeRead)
{
    QDir(t.folder().path()).mkpath(QStringLiteral("servidor"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), t.folder().file(QStringLiteral("servidor/dozudarizir.exe"))));
    t->state<AjustesConexion>().ServidorSql = QStringLiteral("20");
    t->state<AjustesConexion>().NombreBase = QStringLiteral("0");
    QDir(t.folder().path()).mkpath(QStringLiteral("proc_vacio"));
    // An empty folder lists no process whatever, which has to count as a failed reading and not as
    // proof that the server is down.
    t->state<TablaProcesos>().raiz = t.folder().file(QStringLiteral("proc_vacio"));
    VigilaServidor(t.app());
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("Server apagado, se intenta volver a arrancar")));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Server apagado con errores. ")));
    EXPECT_TRUE(ProcesosEnMarcha(t.app()).isEmpty());
}

TEST_F(ProgramaServidor, TheInstallationChecksAndTheirLogLines)
{
    // Some log texts contain others: "Tengo carta web" is also found inside "No Tengo carta web",
    // and that one inside the variant with a leading dot. A match on log alone could thus be the
    // wrong line, so sinLog names the text that must be absent.
    const struct {
        QStringList carpetas;
        bool carta, html, imagenes, recever;
        QString log, sinLog;
    } casos[] = {
        {{}, false, false, false, false, QStringLiteral(".No Tengo carta web"), QString()},
        {{QStringLiteral("cartaweb/web"), QStringLiteral("web/html")}, false, true, false, false,
         QStringLiteral("No Tengo carta web"), QStringLiteral(".No Tengo")},
        {{QStringLiteral("cartaweb/web"), QStringLiteral("cartaweb/servidor"), QStringLiteral("web/html/imagenes_palvo"),
          QStringLiteral("conectorRecever")},
         true, true, true, true, QStringLiteral("Tengo carta web"), QStringLiteral("No Tengo")},
    };
    for (const auto &c : casos) {
        // A new application for each case gives it an empty folder and log, so nothing carries
        // over from the case before.
        test::TestApp a;
        for (const QString &d : c.carpetas)
            QDir(a.folder().path()).mkpath(d);
        EXPECT_EQ(TengoCartaWeb(a.app()), c.carta);
        EXPECT_EQ(ExisteCarpetaWeb(a.app(), true), c.html);
        EXPECT_EQ(ExisteCarpetaWeb(a.app(), false), c.imagenes);
        EXPECT_EQ(ExisteConectorRecever(a.app()), c.recever);
        EXPECT_TRUE(a.dayLog().contains(c.log)) << a.dayLog().toStdString();
        if (!c.sinLog.isEmpty()) {
            EXPECT_FALSE(a.dayLog().contains(c.sinLog)) << a.dayLog().toStdString();
        }
    }
}

TEST_F(ProgramaServidor, APathIsJoinedWithOneSeparatorAndItsFolderMadeOnRequest)
{
    const QString base = t.folder().path();
    EXPECT_EQ(ConstruyeRuta(base, QStringLiteral("\\web"), false), base + QStringLiteral("/web"));
    EXPECT_EQ(ConstruyeRuta(base + u'/', QStringLiteral("web"), false), base + QStringLiteral("/web"));
    const QString ruta = ConstruyeRuta(base + QStringLiteral("/nueva"), QStringLiteral("foto.jpg"), true);
    EXPECT_EQ(ruta, base + QStringLiteral("/nueva/foto.jpg"));
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/nueva")).isDir());
    // Checked before the call as well, so the check after it proves that passing false creates no
    // folder.
    EXPECT_FALSE(QFileInfo(base + QStringLiteral("/otra")).exists());
    ConstruyeRuta(base + QStringLiteral("/otra"), QStringLiteral("x"), false);
    EXPECT_FALSE(QFileInfo(base + QStringLiteral("/otra")).exists());
}

} // namespace
