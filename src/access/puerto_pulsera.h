#pragma once

#include <QByteArrayView>
#include <QSerialPort>
#include <QString>
#include <QTimer>
#include <memory>

namespace tpv {

class App;

// The operator wristband reader: its serial port (MSPulseraOperador), what
// it has sent of the read under way (BufferPulsera) and the end-of-read
// timer (TimerTarjetas). Reached through app.state<PuertoPulsera>().
struct PuertoPulsera {
    std::unique_ptr<QSerialPort> MSPulseraOperador;
    std::unique_ptr<QTimer> TimerTarjetas;
    QString BufferPulsera;
    // Silence, in milliseconds, that ends a read.
    int TiempoRespScaner = 750;
    // A step of the last opening of the port failed (its port number, its
    // line settings or the opening itself).
    bool FalloPuertoPulsera = false;
};

// A read the readers send by themselves, never a wristband: dropped.
inline constexpr const char *kLecturaDescartada = "21088817C01\r";

// Adds what a reader sent to its read under way one character at a time, as
// the readers' ports hand them over: `alEmpezar` runs before the first
// character of each read, and whenever the read equals the readers' own
// message it is dropped, so that a code sent right after the message is a
// read of its own. The one collection of both readers.
template <class AlEmpezar>
void AnadeCaracteresLector(QString &lectura, QByteArrayView llegada, AlEmpezar &&alEmpezar)
{
    for (const char caracter : llegada) {
        if (lectura.isEmpty())
            alEmpezar();
        lectura += QLatin1Char(caracter);
        if (lectura == QLatin1String(kLecturaDescartada))
            lectura.clear();
    }
}

// Opens the wristband reader's port (closing it first when open): the port
// is PuertoPulseraOper ("COMn", mapped to its device by the machine
// settings), the line settings ConfigPuertoPulsera ("9600,N,8,1"). Each
// failing step writes "Mspulseras " + the error to the day log, leaves
// FalloPuertoPulsera set and the next step runs. Afterwards
// PuertoPulseraOper reads "COM" + the number again.
// What the reader sends is collected by MSPulseraOperador_OnComm.
void AbrePuertoPulsera(App &app);

// Closes the wristband reader's port when it is open; nothing otherwise.
void CierraPuertoPulsera(App &app);

// Collects what arrived on the wristband port and waits for the read's end:
// TiempoRespScaner of silence, or 10 ms once the read is as long as the
// longest operator card code (LongitudCodigoBarrasOperador).
void MSPulseraOperador_OnComm(App &app);

// The end of a wristband read: the read, without its final carriage
// return, goes to the operator screen in front (waiter identification,
// session opening, attendance, password keypad), which runs its
// identification on it; with none in front it is dropped. Either way the
// next read starts afresh. Errors are logged as "timertarjetas".
void TimerTarjetas_Timer(App &app);

} // namespace tpv
