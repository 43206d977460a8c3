#pragma once

// The raw counterparts' read of a server result through libpq alone: every
// cell of every row read. Shared by comun.h and the raw server process
// (which links nothing else).

#include <libpq-fe.h>

namespace bench {

// Reads every cell of `r`, adding the cells' lengths to `suma` (so nothing
// is optimised away).
inline void leeCeldasPg(const PGresult *r, double &suma)
{
    const int filas = PQntuples(r), columnas = PQnfields(r);
    for (int f = 0; f < filas; ++f)
        for (int c = 0; c < columnas; ++c) {
            PQgetvalue(r, f, c);
            suma += PQgetlength(r, f, c);
        }
}

} // namespace bench
