#pragma once

namespace tpv {

class App;

// Fixed rows some features need in the main database. Each is added only
// when missing; rows that exist are never changed.

// The orders service place "000" and the orders table; any error is ignored.
void CompruebaLugarPedidos(App &app);

// Payment methods "PED" (PEDIDO, N, 100) and "PON" (PEDIDO ONLINE, A, 101);
// each step's error is ignored and the next one runs.
void CreaFormasPagoPedidos(App &app);

// Article type 'I' ("Avisos COCINA"), only while the schema upgrade is due
// (VersionBaseDatos below VersionEsquemaPrograma); any error ends it silently.
void CreaTipoArticuloAvisos(App &app);

// The online-delivery articles "DTO", "GTE" and "ANC", on the server with
// online delivery orders on; an existing "DTO" means all three are there.
// The three are added in one transaction. Throws db::DbError.
void CreaArticulosEspeciales(App &app);

} // namespace tpv
