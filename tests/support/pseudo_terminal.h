#pragma once

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace tpv::test {

// A pseudo-terminal pair standing in for a serial device: the code under
// test opens slavePath() as its port; the test reads and writes the master.
class PseudoTerminal
{
public:
    PseudoTerminal()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            return;
        char name[128] = {};
        if (ptsname_r(m_master, name, sizeof name) != 0)
            return;
        m_slavePath = QString::fromLocal8Bit(name);
        // Keep one slave descriptor open so the master never sees a hang-up
        // while the code under test opens and closes the port.
        m_slaveKeep = ::open(name, O_RDWR | O_NOCTTY);
        if (m_slaveKeep >= 0) {
            termios raw{};
            if (tcgetattr(m_slaveKeep, &raw) == 0) {
                cfmakeraw(&raw);
                tcsetattr(m_slaveKeep, TCSANOW, &raw);
            }
        }
    }

    ~PseudoTerminal()
    {
        if (m_slaveKeep >= 0)
            ::close(m_slaveKeep);
        if (m_master >= 0)
            ::close(m_master);
    }

    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    bool isValid() const { return m_master >= 0 && m_slaveKeep >= 0 && !m_slavePath.isEmpty(); }
    const QString &slavePath() const { return m_slavePath; }

    // What the device side has received: reads until `count` bytes arrived
    // or nothing more comes within timeoutMs.
    QByteArray readFromDevice(int count, int timeoutMs = 1000)
    {
        QByteArray out;
        while (out.size() < count) {
            pollfd p{m_master, POLLIN, 0};
            const int rc = ::poll(&p, 1, timeoutMs);
            if (rc <= 0 || !(p.revents & POLLIN))
                break;
            char buf[512];
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n <= 0)
                break;
            out.append(buf, int(n));
        }
        return out;
    }

    // The device sends bytes to the port.
    bool writeFromDevice(const QByteArray &bytes)
    {
        return ::write(m_master, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

    // The device is unplugged: the port side's writes fail from now on.
    void unplug()
    {
        if (m_slaveKeep >= 0)
            ::close(m_slaveKeep);
        if (m_master >= 0)
            ::close(m_master);
        m_slaveKeep = m_master = -1;
    }

    // The line settings now in force on the port side.
    bool portSettings(termios &out) const { return tcgetattr(m_slaveKeep, &out) == 0; }

private:
    int m_master = -1;
    int m_slaveKeep = -1;
    QString m_slavePath;
};

} // namespace tpv::test
