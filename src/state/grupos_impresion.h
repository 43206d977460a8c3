#pragma once

#include "state/linea_ticket.h"

#include <QList>

namespace tpv {

// The print groups: made at start-up, when documents are printed by groups
// (ImprimirGrupo), as records 0 to 5 whose Descripcion (records 1 to 5)
// holds the texts of IMPRIMIR_GRUPO_1 to IMPRIMIR_GRUPO_5; the printing of
// documents adds up their quantities and amounts.
// Reached through app.state<EstadoGruposImpresion>().
struct EstadoGruposImpresion {
    QList<LineaTicket> GruposImpresion;
};

} // namespace tpv
