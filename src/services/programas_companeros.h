#pragma once

#include <optional>

namespace tpv {

class App;

// Orders to companion programs and system services given when the till is left.

// The QR payment program "qr/qr.exe" of the program folder, started with
// the sales screen: when it is installed and not running yet, its old stop
// marker "qr/qr/muere.qr" is removed and it is started as a watched
// companion (argument list, no shell). Then, whatever happened before, the
// payment method "ZAP" ("ZAPPER", order 99, print type "T") is added when
// missing (an existing one is left as it is) and the table of QR payments
// is created when missing. Every failure is logged and passed over; never
// throws.
void ArrancaProcesoQr(App &app);

// The start step of ArrancaProcesoQr alone, also the options screen's QR
// key: "qr/qr.exe" started as a watched companion when it is installed and
// not running, its old stop marker "qr/qr/muere.qr" removed first. Logged,
// never throws.
void ArrancaProgramaQr(App &app);

// The QR program is installed: its program file "qr/qr.exe" stands in the
// program folder, or a program of that name is running. It is the program
// that answers the receipt QR requests. The list of running programs is
// looked at once a session (the till starts the program with the sales
// screen); starting or stopping it through the till asks again.
bool ProgramaQrInstalado(App &app);

// Whether a program "qr.exe" was found running when ProgramaQrInstalado
// last looked; nothing until it looks, and again after the till starts or
// stops the program. Reached through app.state<EstadoProgramaQr>().
struct EstadoProgramaQr {
    std::optional<bool> EnEjecucion;
};

// The e-mail sender program "envioemail.exe" of the program folder, which
// sends what the till leaves in its outbox, started with the sales screen
// when it is there and not running yet; the till does not wait for it and
// a start that fails is only logged.
void ArrancaEnvioEmail(App &app);

// Asks the QR payment program to stop: writes its stop markers "muere.qr"
// and "muere.te" in the folder "qr" of the program folder, when that folder
// exists (without it the program is not installed), each one line holding
// a blank; a marker already there is left as it is. Never throws.
void ParaProcesoQr(App &app);

// Removes the network mappings of the remote printer ports. This system
// never maps a printer port to a network share (remote printers are print
// queues), so there is nothing to remove; kept so the leaving steps read as
// they always did.
void BorraPuertosRed(App &app);

} // namespace tpv
