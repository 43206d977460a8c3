#pragma once

#include <QString>

namespace tpv {

// The shared settings of table Parametros, read at start-up. Each member's
// initialiser is the value it has before the table is read.
// Reached through app.state<ParametrosGlobales>().
struct ParametrosGlobales {
    bool BotonCocina = false;
    bool ControlMesas = false;
    bool ImprimeLugar = false;
    bool TiendaOperMesa = false;
    bool EsTienda = false;
    bool OrdenaOperadoresPorNombre = true;
    bool ImprimeComisiones = false;
    bool OrdenacionDtactil = false;
    QString TextoDocT = QStringLiteral("Ticket");
    QString TipoMoneda = QStringLiteral("EURO");
    short VersionBaseDatos = -1;
};

} // namespace tpv
