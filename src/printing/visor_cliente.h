#pragma once

#include <QString>

namespace tpv {

class App;

// The customer display (2 x 20 characters) on PuertoVisor, of kind TipoVisor.
//
// Shows the text (up to 40 characters: line 1 = 1..20, line 2 = 21..40) in
// the protocol of the display kind, on the serial device that the port name
// ("COMn") stands for; the text is left as it was sent (converted, padded or
// cut). Nothing while VisorActivo is off. Any other name is a printer that
// stands for the display: a raw job of its own ("TICKET") gets the text
// filled or cut to 40 characters, with no line end; a printer that cannot be
// opened gives the day-log line "El visor :<name> no esta reconocida O
// DISPONIBLE" and the display is switched off. Any failure writes "Log
// imiime visor " + the error to the day log and switches VisorActivo off
// until the next start.
void EscribeVisor(App &app, QString &texto);

// The farewell when the till is left: a blank display, "ADIOS" at the end
// of its second line, the greeting, and the display left empty.
void DespedidaVisor(App &app);

} // namespace tpv
