#pragma once

#include <QString>
#include <array>

namespace tpv {

class App;

// Prices by tariff and time slot. Every article has ten prices (Pvp1 to
// Pvp10), one per tariff; a tariff schedule (HorariosTarifa, loaded at
// start-up) names the tariff in force in each slot of each weekday.

// The tariff in force now (app.clock()) in the schedule (1 to 10): the
// Tarifa of the first slot of today's weekday that holds the current hour
// and minute, or 1 when none does. A slot holds from its start up to, not
// including, its end; an end of 00:00 is the end of the day, a slot from
// 00:00 to 00:00 holds the whole day, and a slot that starts later than it
// ends runs across midnight (from its start to the end of the day and from
// the start of the day to its end). In multi-tariff mode (MultiTarifa) the
// slot is found in the schedule given but the tariff is read from the same
// weekday and slot of schedule `tarifaSeleccionada`. Throws ErrorPrograma
// for a schedule outside 1 to 10 or when the schedules are not loaded.
short DameTarifaHoraria(App &app, short horario, quint8 tarifaSeleccionada);

// The price text of an article for the day kind ("Normal", "Festivo",
// "Nocturna", "Fin Semana", compared exactly) and the time slot now: one of
// `precios` (the texts of Pvp1 to Pvp10) chosen by the tariff in force in
// the day kind's schedule (the schedule texts of the service place:
// normal, weekend, night, holiday) and the sales screen's
// TarifaSeleccionada. "0" when no price applies: another day kind, a
// tariff outside 1 to 10, or any error (logged with "damepreciotarifa").
// The result is also left in PrecioUnitarioActual.
QString damepreciotarifa(App &app, const QString &tipoDia, const QString &tarifaNormal,
                         const QString &tarifaFinSemana, const QString &tarifaNocturna,
                         const QString &tarifaFestivo, const std::array<QString, 10> &precios);

// The price text of an article for a service place's own tariff, as the
// copy of a table's lines prices it: the tariff label ("Normal" or
// "Festivo", compared exactly) picks the place's normal or holiday
// schedule, which names the tariff of the time slot now with that schedule
// given as both of DameTarifaHoraria's arguments; one of `precios` (Pvp1
// to Pvp10) for a tariff from 1 to 10, "0" otherwise. The weekend and
// night schedules are not used. The result is also left in
// PrecioUnitarioActual. Errors reach the caller and leave
// PrecioUnitarioActual alone.
QString DamePrecioTarifaLugar(App &app, const QString &etiqueta, const QString &tarifaNormal,
                              const QString &tarifaFinSemana, const QString &tarifaNocturna,
                              const QString &tarifaFestivo, const std::array<QString, 10> &precios);

// The price of the article at the tariff (1 to 10) from the first row of
// the cached articles (RsArticulos) with exactly that code, which the cache
// is left on; 0 for another tariff or no such row. Throws when the cache is
// closed or empty, or the price is null.
double DamePvpArticulo(App &app, short tarifa, const QString &codigo);

// The unit price of the article at the tariff, read from MaestroArticulos:
// the current unit price when the article has no price at all; otherwise
// the tariff's price (0 for a tariff outside 1 to 10, or for a code with no
// row), where a price of 0 becomes the current unit price unless
// OfertasPrecio0 is on. The family code is not used. Throws db::DbError on
// a failed read and ErrorPrograma for a null price.
double DamePvpTarifaArticulo(App &app, const QString &codigo, const QString &familia, short tarifa,
                             double precioActual);

// Re-prices the lines of the open sale (LineasTicket) at the tariff given by
// the leading number of `tarifa` (rounded half to even). Lines already
// re-priced (Procesado "PROCESADO") and lines whose amount is 0 or less are
// left alone; each other line gets the unit price DamePvpTarifaArticulo
// gives, the amount quantity x unit price, its description prefixed (cut to
// 50 characters) and the mark "PROCESADO". A non-empty prefix gets "." added
// (the caller's variable keeps it). At most `maximo` lines are re-priced
// when it is above 0. On an error no line is changed.
void AplicaTarifaLineas(App &app, const QString &tarifa, QString &prefijo, short maximo);

} // namespace tpv
