#pragma once

#include "state/estado_arranque_cajon.h"

#include <QString>

namespace tpv {

class App;

// The restart button's caption for a machine type: "Cajón tipo <n>" with
// the type's short name ("1" gives the text too, but the button is hidden).
QString TextoBotonCajon(const QString &cajonTipo);

// Shows or hides fpBtn1 for the machine type, as the start form does after
// reading CAJON_TIPO while the machine is in use.
void MuestraBotonCajon(App &app, const QString &cajonTipo);

} // namespace tpv
