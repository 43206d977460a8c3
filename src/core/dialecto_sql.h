#pragma once

#include <QString>
#include <QVariant>

namespace tpv {

class App;

// One SQL text, written in the desktop dialect, serves both databases: on
// the server (EsSqlServer true: PostgreSQL) these rewrites turn it into the
// PostgreSQL form; on the desktop database it runs unchanged through the
// SQLite connection's desktop layer. Each procedure comes in two forms: with
// the dialect switch given, and with the application (reading
// AjustesConexion::EsSqlServer).
//
// Matching is exact and case-sensitive unless said otherwise; '#' is only
// rewritten outside quoted literals ('...', with '' inside).
//
// The PostgreSQL forms:
//   #05/03/2024#            -> '05/03/2024' (the session's DateStyle is ISO, DMY)
//   x = true / x = false    -> x = 1 / x = 0 (yes/no columns are smallint 1/0)
//   " trim(x)"              -> " CAST(Ltrim(rtrim(x)) AS citext) ", the text
//                              lower-cased first; citext because the literals are
//                              now lower case and must still match stored capitals
//   " VAL(x)", val(col)     -> a numeric cast that reads like the desktop val():
//                              the leading number of the text ("12abc" 12,
//                              " -3.5" -3.5), 0 when there is none, null for null
//   cdate(format(hora,'hh:mm'))   -> to_char(hora,'HH24:MI')
//   ucase(format(fecha,'ddd'))    -> the Spanish short weekday of ventas.fecha in
//                                    capitals ("LUN" ... "SÁB", "DOM"), as citext
//   format(ventas.fecha,'mm')     -> to_char(ventas.fecha,'MM')
//   cdate(fecha), cdate(iniciosesion) -> CAST(... AS date)
//   mid(x, a, b)            -> CAST(substring(x, a, b) AS citext): the same
//                              arguments; citext because the search texts are
//                              lower-cased and must still match stored capitals

// A Boolean-like value (true, -1, "-1", "true"; false, 0, "0", "false") gives
// "1"/"0" on the server; any other text is SQL, rewritten on the server. On
// the desktop the text comes back unchanged (a Boolean as "-1"/"0", the
// desktop values). Throws ErrorPrograma when a trim( call is never closed.
QString TraduceSql(bool EsSqlServer, const QVariant &valor);
QString TraduceSql(App &app, const QVariant &valor);

// For the search screens: on the server the text is lower-cased and gets the
// Boolean, date and function rewrites above (not trim nor VAL); "true" and
// "false" in any letter case are Boolean-like. Unchanged on the desktop.
QString TraduceSqlFunciones(bool EsSqlServer, const QVariant &valor);
QString TraduceSqlFunciones(App &app, const QVariant &valor);

// " = true" and " = false" become " = 1" and " = 0" on the server.
QString TraduceBooleanosSql(bool EsSqlServer, const QString &sql);
QString TraduceBooleanosSql(App &app, const QString &sql);

// A number for a statement or parameter: "0" when the value is not a number
// (as text in the Spanish form or as a number). On the server: up to 15
// significant digits, '.' decimal point, no grouping ("3,5" gives "3.5").
// On the desktop: a text unchanged, a number in the Spanish form ("3,5").
QString FormateaNumeroSql(bool EsSqlServer, const QVariant &valor);
QString FormateaNumeroSql(App &app, const QVariant &valor);

// A date (QDate, QDateTime or date text): "DD/MM/YYYY" on the server, the
// caller's desktop format pattern on the desktop. Empty for no date.
QString FormateaFechaSql(bool EsSqlServer, const QVariant &fecha, const QString &formatoDesktop);
QString FormateaFechaSql(App &app, const QVariant &fecha, const QString &formatoDesktop);

// An hour (QTime, QDateTime or text): "hh:mm" (24-hour) on the server, the
// caller's desktop format pattern on the desktop. Empty for no time.
QString FormateaHoraSql(bool EsSqlServer, const QVariant &hora, const QString &formatoDesktop);
QString FormateaHoraSql(App &app, const QVariant &hora, const QString &formatoDesktop);

// The trim step of TraduceSql, on the server: when the text holds " trim"
// (any letter case) it is lower-cased whole and every " trim(x)" becomes
// " CAST(Ltrim(rtrim(x)) AS citext) ", x ending at the matching ')'; else it
// comes back as it is. Throws ErrorPrograma when a " trim(" is never closed.
// Unchanged on the desktop.
QString TraduceTrimSql(bool EsSqlServer, const QString &sql);
QString TraduceTrimSql(App &app, const QString &sql);
// The VAL step of TraduceSql, on the server: every " VAL(x)" (any letter
// case) becomes the numeric cast described above; x ends at the matching
// ')'. Unchanged on the desktop.
QString TraduceValSql(bool EsSqlServer, const QString &sql);
QString TraduceValSql(App &app, const QString &sql);

} // namespace tpv
