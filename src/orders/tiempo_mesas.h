#pragma once

#include "state/centimos.h"

#include <QString>
#include <QTime>

#include <optional>

namespace tpv {

class App;

// Time-charged lines and timed tables.
//
// A line of type "J" is sold by the minute: its unit price is the price per
// minute and its quantity the minutes since it was added (the time part of
// its FechaHora). Times are compared as times of day only: a line started
// before midnight counts on past it, and the date is not looked at.
//
// A table with an end time (DefMesas.HoraFin "HH:MM"; "SinHora" or null:
// none) runs out of time at that hour; once the operator has been warned
// (Avisado) it is not reported again.

// The text after the last "-" of a line's date-time text, trimmed (the whole
// text trimmed when it holds no "-").
QString sacahora(const QString &fechaHora);

// A time of day written "H:MM" or "HH:MM[:SS]", to the minute; empty when
// the text is not one.
std::optional<QTime> HoraMinutos(const QString &texto);

// Minutes from `inicio` to `ahora`, both to the minute; when `ahora` is
// earlier, the period crosses midnight (23:00 to 00:30 is 90).
int MinutosTranscurridos(const QTime &inicio, const QTime &ahora);

// The charge a time-charged line has run up: its minutes and their amount
// at its price per minute, to the cent.
struct CargoCronometro {
    double minutos = 0;
    Centimos importe = 0;
};

// The charge of a line started at `inicio` with price per minute
// `porMinuto`, at the clock's minute `ahora`; empty when it is not above the
// line's stored amount `precio` (the charge never goes down). Every
// recomputation of these lines (the open table's, the table plan's) reads it.
std::optional<CargoCronometro> CargoCronometroMayor(const QTime &inicio, const QTime &ahora, double porMinuto,
                                                    Centimos precio);

// Has a table opened at `inicio` with end time `fin` run out of time at
// `ahora`? An end after the start ends within the day: out from `fin` on.
// Otherwise the period crosses midnight: within it from `inicio` to 23:59
// and from 00:00 to before `fin`.
bool FueraDeTiempo(const QTime &inicio, const QTime &fin, const QTime &ahora);

// Recomputes the time-charged lines of LineasTicket from the clock: a line
// whose new amount (minutes x price per minute, to two decimals) is above its
// stored amount gets the minutes as its quantity and the new amount, first
// in the table's stored line (ModificaLineaMesa on MesaActual), then in
// memory; the charge never goes down. A step that fails is logged as
// "error recalcula mesa " + the error and tried again, up to three times;
// then that line is left as it was, in the store and in memory. When a line
// changed, the grid and totals are refilled (AccionesPantallaVentas::cargagrid2).
void RecalculaMesa(App &app);

// True when an open table not yet warned (DefMesas, in order of HoraFin) has
// run out of time at the clock's time; it stops at the first one. A row that
// cannot be read is logged as "ControlMesasTiempo" + the error and skipped;
// a failing query logs the same way and answers false.
bool ControlMesasTiempo(App &app);

} // namespace tpv
