#pragma once

// The raw counterparts' read of a server result through libpq alone: every
// cell of every row read. Shared by comun.h and the raw server process
// (which links nothing else).

#include <libpq-fe.h>

#include <strings.h>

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

// A statement of a read through a server cursor (its declaration, a batch
// of its rows, its close): a large catalogue comes that way, so its rows
// count among the reads.
inline bool esLecturaPorCursor(const char *texto)
{
    while (*texto == ' ' || *texto == '\n' || *texto == '\t' || *texto == '\r')
        ++texto;
    return strncasecmp(texto, "DECLARE ", 8) == 0 || strncasecmp(texto, "FETCH ", 6) == 0
           || strncasecmp(texto, "CLOSE ", 6) == 0;
}

// Runs a statement of a cursor read as it stands: a cursor lives in a
// transaction, which its declaration opens and its close ends.
inline PGresult *ejecutaPorCursor(PGconn *conn, const char *texto)
{
    while (*texto == ' ' || *texto == '\n' || *texto == '\t' || *texto == '\r')
        ++texto;
    if (strncasecmp(texto, "DECLARE ", 8) == 0)
        PQclear(PQexec(conn, "BEGIN"));
    PGresult *r = PQexec(conn, texto);
    if (strncasecmp(texto, "CLOSE ", 6) == 0)
        PQclear(PQexec(conn, "COMMIT"));
    return r;
}

} // namespace bench
