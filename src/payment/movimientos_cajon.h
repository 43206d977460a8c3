#pragma once

#include "core/totales_documento.h"

#include <QString>

namespace tpv {

class App;

// The till cash movements the cash machine causes, each with its printed
// receipt: withdrawals of stackers and the mixed hopper, funds put in or
// taken out in the machine's own menu, the funds of the float collection,
// the withdrawals the control program announces by files, and the
// imbalances of a sale payment. Amounts are cents; every movement enters
// the open period of this till (CajaDefecto).

// A coin stacker (monedas) or notes stacker/cassette withdrawal; nothing for
// 0. A failure is shown as an important notice telling the operator to
// book the exit by hand.
void GrabaRetiradaCassette(App &app, Centimos importe, bool monedas);
void GrabaRetiradaHopperMixto(App &app, Centimos importe);
// Books the funds of the machine menu's answer (the ".OK" file of M);
// a path holding "CIERRE" books them as the closing float. Errors end it
// silently, what was booked stays.
void GrabaFondosMenuCajon(App &app, const QString &ruta);
// Books the funds of the float collection's answer (the ".OK" file of Z).
void GrabaFondosZetaCajon(App &app, const QString &ruta);
// Books the stacker withdrawals announced by the control program
// (valor_retirada_staker.dat, valor_retirada_staker_monedas.dat); only at
// the till that serves the machine, for types "6" and "8" or a Glory C5.
// Each file is deleted before it is booked.
void MirarSiHayMovStaker(App &app);
// Books the extra funds of a sale answer: above 0 funds added
// (money out), below 0 change paid by hand (money in).
void GrabaDescuadreCajon(App &app, Centimos extra, const QString &clave);
// An imbalance of that sale answer's key is booked already (any till).
bool DescuadreCajonRegistrado(App &app, const QString &clave);

} // namespace tpv
