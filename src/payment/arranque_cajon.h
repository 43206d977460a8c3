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

// This till serves an automatic cash machine with a control program: the
// number in CajonTipo is 2 or more, the machine is in use (ConCajonAuto)
// and this till serves it (CajonServidor). Its program is started then, and
// the start form offers its restart button only then.
bool ServimosCajonConPrograma(App &app);

} // namespace tpv
