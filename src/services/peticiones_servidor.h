#pragma once

#include "core/ajustes_maquina.h"

#include <QString>

namespace tpv {

class App;

// Requests to the central print and web server program of the tills, left
// as rows of ordenesimpresion (nmesa "99", impreso no, caja "0") that the
// server reads: tipo 99 restarts the server, 98 its web printers. The
// server shares the server database; with the one-till database there is
// no server to ask.
enum class PeticionServidor {
    Enviada,      // the request row was written
    YaPendiente,  // a request of that kind still waits: none added
    SinServidor,  // the one-till database: nothing asked
};

// The folder the server program is started from, for the server program
// and its tools: written with each request when "servidor/dozudarizir.exe"
// stands in the program folder.
inline const Ajuste<QString> kRutaArranqueServidorPalvo{"ValoresDefecto", "RutaArranqueServidorPalvo", QString()};

// True while a server restart request (tipo 99) waits for the server.
// Throws db::DbError.
bool HayReinicioServidorPendiente(App &app);

// Both ask while no server restart waits: a pending restart holds back a
// second restart and a web printers' request (the restart brings the
// printers back too); a pending printers' request holds back nothing.
// Throw db::DbError.
PeticionServidor ReiniciaServidor(App &app);
PeticionServidor ReiniciaImpresorasWeb(App &app);

} // namespace tpv
