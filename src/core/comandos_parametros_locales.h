#pragma once

namespace tpv {

class App;

// Named commands on the local settings file (Connection2), table
// ParametrosLocales:
//   ParametroLocal  (key)                     -> rsParametroLocal: Codigo, Descripcion, Valor
//   AñadeParametro  (key, description, value) inserts one row
//   BorraParametro  (key)                     deletes the rows of the key
//   CambiaParametro (value, key)              sets the value of the key

// Deletes the keys no longer used (ACTIVAR_NOCTURNA, ALMENDEFECTO, ...), each
// one whatever happens to the others.
void BorraParametrosLocalesObsoletos(App &app);

// Stores today's date as "dd/MM/yy" in ULTIMAFECHA, the date of the last Z
// closing; the key is made when missing. Errors reach the caller.
void GrabaUltimaFecha(App &app);

} // namespace tpv
