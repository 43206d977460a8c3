#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace tpv::platform {

// Leaving the program and the machine: powering off, restarting, logging
// off, ending the program, and the blocking pauses the shutdown makes while
// companion programs stop. The program uses SystemPowerService; tests put a
// fake in its place and assert the calls, so no test ever powers anything off.
class PowerService
{
public:
    virtual ~PowerService() = default;

    // Each asks the operating system and returns whether the request was
    // accepted; `force` does not wait for other programs to agree.
    virtual bool powerOff(bool force) = 0;
    virtual bool restart(bool force) = 0;
    virtual bool logOff(bool force) = 0;
    // Ends this program (every event loop returns).
    virtual void quit() = 0;
    // Waits that long with the busy pointer, the screen kept alive.
    virtual void pause(int milliseconds) = 0;
};

// The real one. Powering off and restarting are asked of systemd's login
// manager over D-Bus (org.freedesktop.login1 on the system bus): the
// manager must answer "yes" to CanPowerOff / CanReboot and accept the
// request, not interactively (no password prompt); a machine without the
// manager, or a user without the right, gets false. Logging off runs
// `loginctl terminate-session` (or `terminate-user`) with a fixed argument
// list, never through a shell. On the system bus, a run on Qt's offscreen
// platform (a headless or test run) never touches the machine: the request
// is refused.
class SystemPowerService : public PowerService
{
public:
    // `runner` starts a command and says whether it ran and succeeded; the
    // default runs it with QProcess and waits for it. `busAddress` names the
    // bus the login manager is asked on; empty, the system bus.
    using Runner = std::function<bool(const QString &program, const QStringList &arguments)>;
    explicit SystemPowerService(Runner runner = {}, QString busAddress = {});

    bool powerOff(bool force) override;
    bool restart(bool force) override;
    bool logOff(bool force) override;
    void quit() override;
    void pause(int milliseconds) override;

    // loginctl's arguments for this session (XDG_SESSION_ID when it is a
    // plain session id), else for this user.
    static QStringList logOffArguments(const QString &sessionId, const QString &userId);

private:
    bool run(const QString &program, const QStringList &arguments);
    // Asks the login manager `can`, then, on "yes", `request`.
    bool askLoginManager(const QString &can, const QString &request);
    Runner m_runner;
    QString m_busAddress;
};

} // namespace tpv::platform
