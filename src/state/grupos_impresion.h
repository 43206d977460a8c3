#pragma once

#include <QStringList>

namespace tpv {

// The print groups: made at start-up, when documents are printed by groups
// (ImprimirGrupo), as entries 0 to 5 whose entries 1 to 5 hold the texts of
// IMPRIMIR_GRUPO_1 to IMPRIMIR_GRUPO_5. What each group adds up is worked
// out from the document printed (GruposImpresionDocumento), never kept here.
// Reached through app.state<EstadoGruposImpresion>().
struct EstadoGruposImpresion {
    QStringList GruposImpresion;
};

} // namespace tpv
