#pragma once

namespace tpv {

class App;

// Orders to companion programs and system services given when the till is left.

// Asks the QR payment program to stop: writes its stop markers "muere.qr"
// and "muere.te" in the folder "qr" of the program folder, when that folder
// exists (without it the program is not installed). Never throws.
void ParaProcesoQr(App &app);

// Removes the network mappings of the remote printer ports. This system
// never maps a printer port to a network share (remote printers are print
// queues), so there is nothing to remove; kept so the leaving steps read as
// they always did.
void BorraPuertosRed(App &app);

} // namespace tpv
