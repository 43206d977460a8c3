#pragma once

#include <QString>

namespace tpv {

// Shared settings of the loyalty-card brackets.
// Read from table Parametros at start-up (LeerparametrosGlobales); an
// initialiser is the value a setting has before the table is read.
// Reached through app.state<ParametrosPuntos>().
struct ParametrosPuntos {
    // Loyalty card brackets (PUNTOS01..10 limits, PUNTOSVALOR01..10 factors),
    // read only when loyalty cards are in use; the factors start at 0 on each read.
    double LimitePuntos[10] = {};
    double ValorPuntos[10] = {};
};

} // namespace tpv
