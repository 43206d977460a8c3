#pragma once

namespace tpv {

class App;

// Opens the cash drawer wired to the receipt printer: the drawer pulse
// (ESC p 0 25 250) to the drawer port PuertoCajon, or to the receipt
// printer PuertoTicket when no drawer port is set; a port name or device
// path is written directly, a raw spooler printer ("TICKET" in its name)
// gets a one-pulse job. A failure is logged ("Fallo abrir cajon") and not
// raised; nothing happens while the automatic cash machine is in use.
void AbreCajonDinero(App &app);

} // namespace tpv
