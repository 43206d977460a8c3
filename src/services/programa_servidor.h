#pragma once

#include <QString>

namespace tpv {

class App;

// The folder "conectorRecever" (electronic-receipt connector) exists in the
// program folder (any letter case).
bool ExisteConectorRecever(App &app);

// Starts the companion program `programa` of `carpeta` (a folder of the
// program folder, any letter case).
// - With a `prefijo`: this till's children whose name begins with it are
//   stopped, then the program of the program folder itself is run; when it
//   cannot run, the notice "No se puede arrancar <path>".
// - Otherwise a missing program is only logged ("No existe <path>"). With
//   `reinicia` a running copy this till started is stopped and the program
//   started again; without it a copy running on the machine (this till's
//   or not) is left alone and nothing is started.
// The program runs in its own folder with an argument list, no shell: the
// web servers get "-p" and their folder, the web-menu server, the print and
// tablets server and the receipt connector the database server and name.
// True when it started.
bool ArrancaProgramaServidor(App &app, const QString &carpeta, const QString &programa, const QString &prefijo,
                             bool reinicia);

// The print and web server's watchdog: unless "autoarranqueserver.bat" in
// the program folder keeps the server running by itself, a server
// "servidor/dozudarizir.exe" that no longer runs is logged ("Server apagado,
// se intenta volver a arrancar") and started again. A failure, a process
// table that cannot be read among them, is logged ("Server apagado con
// errores. " and the reason) and starts nothing; never throws.
void VigilaServidor(App &app);

// The folder and the sub-path joined with one separator; with `crea` the
// folder of that path is made (one level) when it does not exist.
QString ConstruyeRuta(const QString &carpeta, const QString &subruta, bool crea);

} // namespace tpv
