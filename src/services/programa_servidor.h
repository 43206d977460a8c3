#pragma once

#include <QString>

namespace tpv {

class App;

// The folder "conectorRecever" (electronic-receipt connector) exists in the
// program folder (any letter case).
bool ExisteConectorRecever(App &app);

// Starts the companion program `programa` of `carpeta` (a folder of the
// program folder, any letter case) when its file is there; "No existe
// <path>" in the day log otherwise. With `reinicia` a copy this till
// started before is stopped first. The program runs in its own folder with
// `extra` split at blanks as its arguments (no shell). True when it started.
bool ArrancaProgramaServidor(App &app, const QString &carpeta, const QString &programa, const QString &extra,
                             bool reinicia);

} // namespace tpv
