#pragma once

#include <functional>

namespace tpv {

class App;
class FrmVentasTactilSuper;

// The sales screen's kitchen key (CmdCocina: EnvioPreparacion, then the
// notice "Productos en su lugar de Preparación" once every place took its
// lines) and drawer key (CmdCaja: with the right "C_CAJON_M", the opening
// is recorded (GrabaAperturaCajon) and then the drawer pulsed; with an
// automatic cash machine, its dialog FRmTipoCajon).
void ConectaTeclasCocina(App &app, FrmVentasTactilSuper &pantalla);

// The drawer opening for the operator at work, allowed by the right
// "C_CAJON_M" (its password asked when the group wants one): `antes` runs
// once allowed, then the opening's record and, only once it is stored, the
// pulse and the CCTV event. Answers whether the opening was recorded.
bool AbreCajonConPermiso(App &app, const std::function<void()> &antes = {});

// The manual drawer opening for the operator at work: allowed by the right
// "C_CAJON_M" (its password asked when the group wants one); then the
// opening's record, and only once it is stored the pulse. With
// PedirOperadorCaja the operator change runs before an allowed opening and
// after the press. Answers whether the opening was recorded.
bool AbreCajonManual(App &app, const std::function<void()> &cambiaOperador);

// The automatic kitchen send of the keys that leave the table, with the
// order grid repainted in the sent colour and the after-send notice.
void EnvioAutococinaPantalla(App &app, FrmVentasTactilSuper &pantalla);
// The same for a step that may run without the sales screen (the bill, an
// order paid elsewhere): on the loaded screen when there is one, else the
// send alone.
void EnvioAutococinaVenta(App &app);

} // namespace tpv
