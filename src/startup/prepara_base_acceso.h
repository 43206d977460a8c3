#pragma once

#include <QString>

namespace tpv {

class App;

// The launcher a site may put in the program folder to start the database
// updater (its base name; any extension, it must be executable). It gets
// the updater's path, the server, the database name and the script folder
// as its arguments.
inline constexpr const char *kLanzadorActualizador = "RevisarParametrosWeb";

// Brings the database and the web-menu companion programs up to date before
// the start form judges an entry; runs at every accept. On the server:
// hands waiting procedure scripts to the updater (through the launcher
// above; skipped with a day-log line when there is none) or runs the script
// folders 1 to 5, restarts the web-menu server program when the web menu is
// installed, runs the scripts of kind 0, restarts the e-receipt connector
// when its folder exists and, for Peruvian soles, makes the fiscal tables
// and parameters. On the desktop database only the scripts of kind 0 run.
// Each step traps its own failure (day log) and the next one runs.
void PreparaBaseAcceso(App &app);

} // namespace tpv
