#pragma once

#include "state/estado_arranque_cajon.h"

#include <QString>

namespace tpv {

class App;

// Asks for the control program of the configured machine type (CajonTipo)
// to be started: writes "Arrancando el sistema de control cajon Tipo <n>" to
// the day log and records the type in ArranqueCajon; the program itself is
// started by the cash machine's own driver. Only types "2" to "9" have one.
void ArrancaSistemaCajon(App &app);

// The restart button's caption for a machine type: "Cajón tipo <n>" with
// the type's short name ("1" gives the text too, but the button is hidden).
QString TextoBotonCajon(const QString &cajonTipo);

// Shows or hides fpBtn1 for the machine type, as the start form does after
// reading CAJON_TIPO while the machine is in use.
void MuestraBotonCajon(App &app, const QString &cajonTipo);

} // namespace tpv
