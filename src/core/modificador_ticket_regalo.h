#pragma once

namespace tpv {

class App;

// In shop mode (EsTienda), makes sure print modifier 99 "Ticket regalo"
// exists in ModificadoresImpresion on Connection1; in restaurant mode it
// touches nothing. Safe when several tills start at once. Throws db::DbError.
void CreaModificadorTicketRegalo(App &app);

} // namespace tpv
