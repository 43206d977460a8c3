#include "platform/power_service.h"

#include "platform/wait.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>

#include <unistd.h>

namespace tpv::platform {

namespace {

bool offscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

bool runWithQProcess(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(5000))
        return false;
    if (!process.waitForFinished(30000))
        return false;
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

SystemPowerService::SystemPowerService(Runner runner)
    : m_runner(runner ? std::move(runner) : Runner(runWithQProcess))
{
}

QStringList SystemPowerService::powerOffArguments(bool force)
{
    // "force" leaves out the wait for programs holding a shutdown inhibitor,
    // as the forced power-off did not wait for programs to close.
    QStringList args{QStringLiteral("poweroff")};
    if (force)
        args << QStringLiteral("--ignore-inhibitors");
    return args;
}

QStringList SystemPowerService::restartArguments(bool force)
{
    QStringList args{QStringLiteral("reboot")};
    if (force)
        args << QStringLiteral("--ignore-inhibitors");
    return args;
}

QStringList SystemPowerService::logOffArguments(const QString &sessionId, const QString &userId)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]*$"));
    if (plain.match(sessionId).hasMatch())
        return {QStringLiteral("terminate-session"), sessionId};
    return {QStringLiteral("terminate-user"), userId};
}

bool SystemPowerService::run(const QString &program, const QStringList &arguments)
{
    if (offscreen())
        return false;
    return m_runner(program, arguments);
}

bool SystemPowerService::powerOff(bool force)
{
    return run(QStringLiteral("systemctl"), powerOffArguments(force));
}

bool SystemPowerService::restart(bool force)
{
    return run(QStringLiteral("systemctl"), restartArguments(force));
}

bool SystemPowerService::logOff(bool)
{
    // A session ends at once on request; there is nothing to force.
    const QString session = qEnvironmentVariable("XDG_SESSION_ID");
    return run(QStringLiteral("loginctl"), logOffArguments(session, QString::number(::getuid())));
}

void SystemPowerService::quit()
{
    QCoreApplication::exit(0);
}

void SystemPowerService::pause(int milliseconds)
{
    const bool gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    if (gui)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    sleepKeepingAlive(milliseconds);
    if (gui)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace tpv::platform
