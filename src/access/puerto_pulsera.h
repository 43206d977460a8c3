#pragma once

#include <QSerialPort>
#include <memory>

namespace tpv {

class App;

// The serial-port control of the operator wristband reader on the start
// form (MSPulseraOperador). Reached through app.state<PuertoPulsera>(); the
// reader's data handling connects to the port's readyRead.
struct PuertoPulsera {
    std::unique_ptr<QSerialPort> MSPulseraOperador;
};

// Opens the wristband reader's port (closing it first when open): the port
// is PuertoPulseraOper ("COMn", mapped to its device by the machine
// settings), the line settings ConfigPuertoPulsera ("9600,N,8,1"). Each
// failing step writes "Mspulseras " + the error to the day log and the next
// step runs. Afterwards PuertoPulseraOper reads "COM" + the number again.
void AbrePuertoPulsera(App &app);

} // namespace tpv
