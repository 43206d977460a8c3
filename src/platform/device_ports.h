#pragma once

#include <QString>
#include <QtSerialPort/QSerialPort>

namespace tpv::platform {

class MachineSettings;

// The Windows till named its devices by port: "COM1", "LPT2". Here each such
// name stands for a device file, set per machine in the machine settings
// (application "ZeltRestaurantes", section "Puertos", the port name as key,
// e.g. COM1=/dev/ttyUSB0). Without a setting COMn is /dev/ttyS(n-1) and
// LPTn is /dev/usb/lp(n-1).

inline constexpr const char *kPortsSection = "Puertos";

// "COM" or "LPT" followed by a number 1 to 255 (any letter case, blanks
// around allowed); anything else is not a port name.
bool isPortName(const QString &name);

// Setting of section "Puertos": "S" lets a port name a plain file (a
// printer's output kept in a file, for a test bench); off by default.
inline constexpr const char *kFilesAsPortsKey = "FicherosComoPuertos";

// A device path the till may open: missing (opening it then fails), a
// character device or a FIFO; a plain file only with kFilesAsPortsKey set.
bool isUsableDevice(const MachineSettings &settings, const QString &path);

// The device file for a port name, an absolute device path as it is, or
// empty for anything else (a printer queue name, a blank) and for a path
// that is no usable device (isUsableDevice: a directory, a database or any
// other plain file).
QString devicePathForPort(const MachineSettings &settings, const QString &name);

// Serial line settings in the Windows form "9600,N,8,1" (baud, parity
// N/E/O/M/S, data bits, stop bits 1, 1.5 or 2).
struct SerialSettings {
    qint32 baudRate = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// Reads the settings text; false (and `out` unchanged) when it is malformed.
bool parseSerialSettings(const QString &text, SerialSettings &out);

// Applies the settings and the flow control to an open or closed port.
void applySerialSettings(QSerialPort &port, const SerialSettings &settings, QSerialPort::FlowControl flow);

// Leaves the serial device set to the line settings (raw, no modem control),
// with XON/XOFF flow control when asked, for whoever opens it next: a
// QSerialPort puts back the previous settings when it closes. False when
// the device cannot be opened or set.
bool configureSerialDevice(const QString &devicePath, const SerialSettings &settings, bool xonXoff);

} // namespace tpv::platform
