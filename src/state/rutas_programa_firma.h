#pragma once

#include <QString>

namespace tpv {

// Where the certified-invoicing signing program lives and exchanges its
// files. Reached through app.state<RutasProgramaFirma>().
struct RutasProgramaFirma {
    QString RutaProgramaFirma;  // full path of "fcertificada.exe"
    QString RutaEntradaFirma;   // its input folder
    QString RutaSalidaFirma;    // its output folder
};

} // namespace tpv
