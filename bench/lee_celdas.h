#pragma once

// The raw counterparts' read of a statement's rows through the sqlite3 C
// API alone: every row stepped and every cell read in its own type. Shared
// by comun.h and the raw process (which links nothing else).

#include <sqlcipher/sqlite3.h>

namespace bench {

// Steps `st` to its end reading every cell, then resets it. Adds what was
// read to `suma` (so nothing is optimised away); returns the last step's
// code (SQLITE_DONE when every row was read).
inline int leeCeldas(sqlite3_stmt *st, double &suma)
{
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const int columnas = sqlite3_column_count(st);
        for (int c = 0; c < columnas; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: suma += double(sqlite3_column_int64(st, c)); break;
            case SQLITE_FLOAT: suma += sqlite3_column_double(st, c); break;
            case SQLITE_TEXT: sqlite3_column_text(st, c); suma += sqlite3_column_bytes(st, c); break;
            case SQLITE_BLOB: sqlite3_column_blob(st, c); suma += sqlite3_column_bytes(st, c); break;
            default: break;
            }
        }
    }
    sqlite3_reset(st);
    return rc;
}

} // namespace bench
