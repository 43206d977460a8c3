#pragma once

#include <QString>

namespace tpv {

// Shared settings of closings, shutdown, backups and the database version.
// Read from table Parametros at start-up (LeerparametrosGlobales); an
// initialiser is the value a setting has before the table is read.
// Reached through app.state<ParametrosCierre>().
struct ParametrosCierre {
    short VersionBaseDatos = -1;
    // End of the night that still belongs to the previous business day (HORARIO_CIERRE).
    QString HoraFinNoche = QStringLiteral("5:59");
    bool ApagadoRapido = false;   // Z_APAGADO_RAPIDO "S": a Z closing ends the session at once
    bool GrabaShadow = true;      // GRABA_SHADOW "S"; on while the row is missing
    // The automatic blind Z closing at its scheduled time (off on the offline database).
    bool ZetaCiegaAutomatica = false;
    // INICIO_SIN: "S", "N" or seconds before the login dialog enters by itself.
    QString InicioSinClave = QStringLiteral("N");
};

} // namespace tpv
