#pragma once

#include <QString>

struct sqlite3;

// The desktop SQL dialect on SQLite: the SQL text the till writes for its
// desktop database files (with #date# literals, true/false, val(), mid(),
// format(), iif() ...) runs on SQLite through a text rewrite and a set of
// SQLite functions registered under the desktop names.
namespace tpv::db::desktop {

// Rewrites desktop SQL for SQLite. Outside quoted literals ('...', E'...'),
// quoted identifiers ("...", `...`, [...]), $tag$ blocks and comments:
//  - #...# date literals, written day first, become ISO text literals:
//    #05/03/2024# -> '2024-03-05', #5/3/2024 14:30# -> '2024-03-05 14:30:00',
//    #14:30# -> '14:30:00', #2024-03-05# -> '2024-03-05'. A #...# that is
//    not a date or time is left as it is.
//  - the words true and false (any letter case) become -1 and 0.
//  - left( and right( calls, which SQLite reads as join keywords, become
//    tpv_left( and tpv_right(.
QString rewriteDesktopSql(const QString &sql);

// Only the true/false words, with the same scanning rules: true becomes
// trueValue, false becomes 0 (1 for the PostgreSQL yes/no columns, -1 for SQLite).
QString rewriteBooleanWords(const QString &sql, int trueValue);

// Registers the desktop functions on a SQLite connection: val, mid, left,
// right (as tpv_left/tpv_right), len, instr, ucase, lcase, iif, nz, cdate,
// format, year, month, day, hour, minute, second, weekday, int, fix, cint,
// clng, cdbl. The string functions give null for a null argument. Throws
// DbError when SQLite refuses a registration.
void registerDesktopFunctions(sqlite3 *db);

} // namespace tpv::db::desktop
