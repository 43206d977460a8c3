#pragma once

#include <QString>

namespace tpv {

class App;
struct Oferta;

// Whether the time lies in the window from `desde` to `hasta` (texts such as
// "08:30"); a window whose start is later than its end runs across midnight
// and then excludes its end. Texts that do not read as times compare as text.
bool EstaEnFranjaHoraria(const QString &desde, const QString &hasta, const QString &hora);

// Today's weekday letter (L, M, X, J, V, S, D, by the till's clock) is one
// of `dias` (exact case) and, unless `desde` is "NO", the time "hh:mm" lies
// in the window (EstaEnFranjaHoraria). A window text that is not a time
// throws ErrorPrograma 13.
bool EstaEnDiasHorario(App &app, const QString &dias, const QString &desde, const QString &hasta);

// One of the "*"-separated dates (read for day and month; a year in it is
// ignored) is today, and `desde` is "NO" or the time "hh:mm" lies between
// `desde` and `hasta`, both included, compared as text (no crossing of
// midnight). A piece that is not a date throws ErrorPrograma 13.
bool EstaEnFechasHorario(App &app, const QString &fechas, const QString &desde, const QString &hasta);

// The offer is in force at the till's clock: one of its fixed dates (unless
// "NO" or empty) with its hours, or one of its weekdays with its hours. The
// start-up load and the sale's offers use this one rule.
bool OfertaEnVigor(App &app, const Oferta &oferta);

} // namespace tpv
