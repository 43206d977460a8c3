#pragma once

namespace tpv {

class App;

// Closes the shared database connections 1 to `ultima` (at most 7) that
// are open; a closed one is left alone and one that fails to close is
// skipped. Never throws.
void CierraConexionesAbiertas(App &app, int ultima);

} // namespace tpv
