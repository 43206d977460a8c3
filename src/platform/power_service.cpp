/*
 * Carries out requests to power off, restart or log off, to end the program and to pause it.
 * Power-off and restart go through askLoginManager, which asks over D-Bus whether the action is
 * allowed and then for the action itself. Log-off goes through run() to a command runner that the
 * constructor can replace. These three ignore their force argument, block until an answer or a
 * timeout, and report a failure as plain false.
 */
#include "platform/power_service.h"

#include "platform/wait.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>

#include <unistd.h>

namespace tpv::platform {

namespace {

constexpr int kLoginManagerTimeoutMs = 10000;

bool offscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// Waits up to 5 s for the start and 30 s for the end. After a timeout the QProcess is destroyed on
// return, which kills a command still running.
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
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

SystemPowerService::SystemPowerService(Runner runner, QString busAddress)
    : m_runner(runner ? std::move(runner) : Runner(runWithQProcess))
    , m_busAddress(std::move(busAddress))
{
}

// The first character cannot be a dash, so the id cannot be taken for an option. "3" gives
// terminate-session 3; an empty id with user 1000 gives terminate-user 1000.
QStringList SystemPowerService::logOffArguments(const QString &sessionId, const QString &userId)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]*$"));
    if (plain.match(sessionId).hasMatch())
        return {QStringLiteral("terminate-session"), sessionId};
    return {QStringLiteral("terminate-user"), userId};
}

bool SystemPowerService::run(const QString &program, const QStringList &arguments)
{
    // Checked before the runner is called, so on the offscreen platform a replaced runner does not
    // run either.
    if (offscreen())
        return false;
    return m_runner(program, arguments);
}

bool SystemPowerService::askLoginManager(const QString &can, const QString &request)
{
    const bool sistema = m_busAddress.isEmpty();
    if (sistema && offscreen())
        return false;
    static const QString servicio = QStringLiteral("org.freedesktop.login1");
    static const QString ruta = QStringLiteral("/org/freedesktop/login1");
    static const QString interfaz = QStringLiteral("org.freedesktop.login1.Manager");
    const QString nombre = QStringLiteral("tpv-energia");
    QDBusConnection bus = sistema ? QDBusConnection::systemBus() : QDBusConnection::connectToBus(m_busAddress, nombre);
    bool aceptado = false;
    if (bus.isConnected()) {
        const QDBusMessage puede = bus.call(QDBusMessage::createMethodCall(servicio, ruta, interfaz, can), QDBus::Block,
                                            kLoginManagerTimeoutMs);
        // Any answer but "yes" counts as a refusal, including "challenge", which would need
        // authentication.
        if (puede.type() == QDBusMessage::ReplyMessage && !puede.arguments().isEmpty()
            && puede.arguments().constFirst().toString() == QLatin1String("yes")) {
            QDBusMessage pide = QDBusMessage::createMethodCall(servicio, ruta, interfaz, request);
            pide << false;  // not interactive: no password prompt on a till
            aceptado = bus.call(pide, QDBus::Block, kLoginManagerTimeoutMs).type() == QDBusMessage::ReplyMessage;
        }
    }
    // A connection made with connectToBus stays registered under its name until it is dropped by
    // that name. The shared system bus connection is left alone.
    if (!sistema)
        QDBusConnection::disconnectFromBus(nombre);
    return aceptado;
}

bool SystemPowerService::powerOff(bool)
{
    // The login manager itself weighs the programs that hold off a power-off.
    return askLoginManager(QStringLiteral("CanPowerOff"), QStringLiteral("PowerOff"));
}

bool SystemPowerService::restart(bool)
{
    return askLoginManager(QStringLiteral("CanReboot"), QStringLiteral("Reboot"));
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
    // Override cursors need a GUI application. They form a stack, so the set and the restore must
    // both run or both be skipped.
    const bool gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    if (gui)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    sleepKeepingAlive(milliseconds);
    if (gui)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace tpv::platform
