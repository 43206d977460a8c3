/*
 * Turns port names into device paths and puts line settings on serial devices. devicePathForPort
 * gets a candidate from portPath and hands it on only if isUsableDevice accepts it. Settings text
 * becomes a SerialSettings in parseSerialSettings, which then goes to a QSerialPort or, through
 * termios, straight to a device file. No state is kept here between calls.
 */
#include "platform/device_ports.h"

#include "platform/machine_settings.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <QStringList>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace tpv::platform {

namespace {

// Kind ("COM"/"LPT") and number of a port name; number 0 when it is none.
std::pair<QString, int> splitPortName(const QString &name)
{
    const QString n = name.trimmed().toUpper();
    if (n.size() < 4 || !(n.startsWith(QLatin1String("COM")) || n.startsWith(QLatin1String("LPT"))))
        return {{}, 0};
    const QString digits = n.mid(3);
    // toInt takes a leading sign, so without this loop COM+5 would count as port 5.
    for (const QChar c : digits)
        if (!c.isDigit())
            return {{}, 0};
    bool ok = false;
    const int number = digits.toInt(&ok);
    if (!ok || number < 1 || number > 255)
        return {{}, 0};
    return {n.left(3), number};
}

} // namespace

bool isPortName(const QString &name)
{
    return splitPortName(name).second > 0;
}

bool isUsableDevice(const MachineSettings &settings, const QString &path)
{
    // stat follows symbolic links, so a link to a device is judged by what it points to.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return true;  // not there (yet): opening it says why
    if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))
        return true;
    // A directory, socket or block device is refused whatever the setting says; the setting is
    // looked up only for a plain file.
    return S_ISREG(st.st_mode)
           && settings.getSetting(QLatin1String(kSettingsApplication), QLatin1String(kPortsSection), QLatin1String(kFilesAsPortsKey))
                      .trimmed()
                      .compare(QLatin1String("S"), Qt::CaseInsensitive)
                  == 0;
}

namespace {

QString portPath(const MachineSettings &settings, const QString &name)
{
    const auto [kind, number] = splitPortName(name);
    if (number > 0) {
        // The key is rebuilt from the parsed parts, so "com07" with blanks around it looks up
        // COM7.
        const QString key = kind + QString::number(number);
        const QString configured = settings.getSetting(QLatin1String(kSettingsApplication), QLatin1String(kPortsSection), key).trimmed();
        // A blank value counts as unset. Any other is returned whatever its form, and
        // devicePathForPort then tests the file it names.
        if (!configured.isEmpty())
            return configured;
        if (kind == QLatin1String("COM"))
            return QStringLiteral("/dev/ttyS%1").arg(number - 1);
        return QStringLiteral("/dev/usb/lp%1").arg(number - 1);
    }
    const QString trimmed = name.trimmed();
    // QDir also calls resource paths such as :/x absolute; the slash test keeps them out.
    if (trimmed.startsWith(QLatin1Char('/')) && QDir::isAbsolutePath(trimmed))
        return trimmed;
    return {};
}

} // namespace

QString devicePathForPort(const MachineSettings &settings, const QString &name)
{
    const QString path = portPath(settings, name);
    // Bytes for a device never land in a database or another plain file.
    if (path.isEmpty() || !isUsableDevice(settings, path))
        return {};
    return path;
}

bool parseSerialSettings(const QString &text, SerialSettings &out)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return false;
    SerialSettings s;
    bool ok = false;
    // Any positive rate passes here, but configureSerialDevice knows only the rates in its switch:
    // "300,N,8,1" parses, yet that function returns false for it.
    s.baudRate = parts.at(0).trimmed().toInt(&ok);
    if (!ok || s.baudRate <= 0)
        return false;

    const QString parity = parts.at(1).trimmed().toUpper();
    if (parity == QLatin1String("N"))
        s.parity = QSerialPort::NoParity;
    else if (parity == QLatin1String("E"))
        s.parity = QSerialPort::EvenParity;
    else if (parity == QLatin1String("O"))
        s.parity = QSerialPort::OddParity;
    else if (parity == QLatin1String("M"))
        s.parity = QSerialPort::MarkParity;
    else if (parity == QLatin1String("S"))
        s.parity = QSerialPort::SpaceParity;
    else
        return false;

    const int bits = parts.at(2).trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8)
        return false;
    // The cast relies on the enumerators having the values 5 to 8, hence the range check before
    // it.
    s.dataBits = QSerialPort::DataBits(bits);

    const QString stop = parts.at(3).trimmed();
    if (stop == QLatin1String("1"))
        s.stopBits = QSerialPort::OneStop;
    else if (stop == QLatin1String("1.5"))
        s.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == QLatin1String("2"))
        s.stopBits = QSerialPort::TwoStop;
    else
        return false;

    out = s;
    return true;
}

void applySerialSettings(QSerialPort &port, const SerialSettings &settings, QSerialPort::FlowControl flow)
{
    port.setBaudRate(settings.baudRate);
    port.setParity(settings.parity);
    port.setDataBits(settings.dataBits);
    port.setStopBits(settings.stopBits);
    port.setFlowControl(flow);
}

bool configureSerialDevice(const QString &devicePath, const SerialSettings &settings, bool xonXoff)
{
    // O_NONBLOCK keeps the open from waiting for a carrier signal, and O_NOCTTY keeps the device
    // from becoming the program's controlling terminal.
    const int fd = ::open(QFile::encodeName(devicePath).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    termios tio{};
    bool ok = ::tcgetattr(fd, &tio) == 0;
    if (ok) {
        ::cfmakeraw(&tio);
        speed_t speed = B9600;
        switch (settings.baudRate) {
        case 1200: speed = B1200; break;
        case 2400: speed = B2400; break;
        case 4800: speed = B4800; break;
        case 9600: speed = B9600; break;
        case 19200: speed = B19200; break;
        case 38400: speed = B38400; break;
        case 57600: speed = B57600; break;
        case 115200: speed = B115200; break;
        default: ok = false;
        }
        ok = ok && ::cfsetispeed(&tio, speed) == 0 && ::cfsetospeed(&tio, speed) == 0;
        // The character size is a field of several bits, and cfmakeraw has just set it to CS8.
        // Without clearing it first, OR-ing in CS7 would still leave eight bits.
        tio.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
        tio.c_cflag |= CLOCAL | CREAD;
        switch (settings.dataBits) {
        case QSerialPort::Data5: tio.c_cflag |= CS5; break;
        case QSerialPort::Data6: tio.c_cflag |= CS6; break;
        case QSerialPort::Data7: tio.c_cflag |= CS7; break;
        default: tio.c_cflag |= CS8; break;
        }
        // PARODD only selects the kind of parity; PARENB turns parity on, so odd needs both.
        if (settings.parity == QSerialPort::EvenParity)
            tio.c_cflag |= PARENB;
        else if (settings.parity == QSerialPort::OddParity)
            tio.c_cflag |= PARENB | PARODD;
        else if (settings.parity != QSerialPort::NoParity)
            ok = false;  // mark and space parity need CMSPAR: not used by the till's devices
        if (settings.stopBits == QSerialPort::TwoStop)
            tio.c_cflag |= CSTOPB;
        if (xonXoff)
            tio.c_iflag |= IXON | IXOFF;
        else
            tio.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
        // An unknown rate or an unsupported parity has cleared ok by now, so the device keeps its
        // previous settings: all changes so far were made to the local copy.
        ok = ok && ::tcsetattr(fd, TCSANOW, &tio) == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace tpv::platform
