#pragma once

namespace tpv {

class App;

// Named commands on the local settings file (Connection2), table
// ParametrosLocales:
//   ParametroLocal  (key)                     -> rsParametroLocal: Codigo, Descripcion, Valor
//   AñadeParametro  (key, description, value) inserts one row
//   BorraParametro  (key)                     deletes the rows of the key

// Deletes the keys no longer used (ACTIVAR_NOCTURNA, ALMENDEFECTO, ...), each
// one whatever happens to the others.
void BorraParametrosLocalesObsoletos(App &app);

} // namespace tpv
