#pragma once

namespace tpv {

class App;
class FrmVentasTactilSuper;

// The sales screen's kitchen key (CmdCocina: EnvioPreparacion, then the
// notice "Productos en su lugar de Preparación" once every place took its
// lines) and drawer key (CmdCaja: AbreCajonDinero).
void ConectaTeclasCocina(App &app, FrmVentasTactilSuper &pantalla);

// The automatic kitchen send of the keys that leave the table, with the
// order grid repainted in the sent colour.
void EnvioAutococinaPantalla(App &app, FrmVentasTactilSuper &pantalla);

} // namespace tpv
