#pragma once

#include "state/ofertas_cargadas.h"

namespace tpv {

namespace db {
class Recordset;
}

// The offer of the current row of a query on table ofertas (its columns
// Norden to SoloClientes; artregalo is left to the caller).
Oferta LeeOferta(const db::Recordset &rs);

} // namespace tpv
