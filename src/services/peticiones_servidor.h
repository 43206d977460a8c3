#pragma once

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

// Throw db::DbError.
PeticionServidor ReiniciaServidor(App &app);
PeticionServidor ReiniciaImpresorasWeb(App &app);

} // namespace tpv
