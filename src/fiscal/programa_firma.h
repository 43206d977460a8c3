#pragma once

#include <QString>

namespace tpv {

class App;

// Where the certified-invoicing signing program lives and exchanges its
// files. Reached through app.state<RutasProgramaFirma>().
struct RutasProgramaFirma {
    QString RutaProgramaFirma;  // full path of "fcertificada.exe"
    QString RutaEntradaFirma;   // its input folder
    QString RutaSalidaFirma;    // its output folder
};

// The signing folder is the first line of "Ruta_FCertificada.dat" in the
// program folder, else the program folder's "fcertificada"; its "input",
// "output" and "respuestas" folders are created when missing and the paths
// set. On any failure the paths take their forms under the program folder's
// "fcertificada", creating nothing.
void LeerRutaFCertificada(App &app);
// The signing program file RutaProgramaFirma exists.
bool ExisteProgramaFirma(App &app);

} // namespace tpv
