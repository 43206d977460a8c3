#pragma once

namespace tpv {

class App;

// Stores the schema version in the Parametros row VERSION_ACTUALIZA of the
// main database once this start found the schema up to date or upgraded it
// (InterruptoresInicio::EsquemaAlDia), never lowering a higher one (a newer
// program's). A missing row is left missing; every error is ignored.
void GrabaVersionActualiza(App &app, int version);

} // namespace tpv
