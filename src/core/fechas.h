#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QtGlobal>

namespace tpv {

class App;

// The shutdown hours, set by the transfers settings reader through
// LeeHorasApagado and read by the opening screens.
// Reached through app.state<HorasApagado>().
struct HorasApagado {
    QString HoraInicioApagado;
    QString HoraFinApagado;
};

// The server's time of day as the network time service gives it (time in UTC);
// every field 0 when it could not be read.
struct HoraServidor {
    qint64 tod_elapsedt = 0;  // seconds since 1 January 1970
    qint32 tod_msecs = 0;
    qint32 tod_hours = 0;
    qint32 tod_mins = 0;
    qint32 tod_secs = 0;
    qint32 tod_hunds = 0;
    qint32 tod_timezone = 0;  // minutes from UTC
    qint32 tod_tinterval = 0;
    qint32 tod_day = 0;
    qint32 tod_month = 0;
    qint32 tod_year = 0;
    qint32 tod_weekday = 0;

    bool vacia() const { return tod_year == 0 && tod_month == 0 && tod_day == 0; }
};

// "HH:MM" elapsed between two moments of an open table. Across days only the
// rest of the first day and the time of the last one count (a day or more
// shows as a time of day).
QString CalculaTiempoTranscurrido(const QDate &fechaInicio, const QDate &fechaFin, const QTime &horaInicio,
                                  const QTime &horaFin);

// Today's day letter (L M X J V S D) is one of the letters of the text.
bool HoyEnDias(App &app, const QString &dias);
// The same, found as a substring.
bool HoyEnDias2(App &app, const QString &dias);

// The time lies from 00:00 up to, not including, HoraFinNoche (the night
// that belongs to the previous business day). Throws ErrorPrograma when
// HoraFinNoche is not a time.
bool EsHoraDiaAnterior(App &app, const QTime &hora);

// "start - end" into HoraInicioApagado / HoraFinApagado; "20:00" and "5:00"
// whenever the text is not two times joined by '-'.
void LeeHorasApagado(App &app, const QString &horas);

// The current time lies inside the window "start-end" (the default window
// when either end is not a time; false without a '-').
bool EstaEnRangoHoras(App &app, const QString &horas);       // default 20:00 to 5:00
bool EstaEnRangoHorasEnvio(App &app, const QString &horas);  // default 07:00 to 03:00
// The current minute lies strictly inside the window; a window with end <=
// start crosses midnight (23:59 and 00:00 always outside). False when either
// text is not a time.
bool EstaEnHorario(App &app, const QString &inicio, const QString &fin);

// The date text ("dd/mm/yyyy") equals one of the holidays of
// CatalogoInicio::ListaFestivos (slots 1 on), compared as text.
bool EsDiaFestivo(App &app, const QString &fecha);

// Pauses the given time with the busy pointer, then the default arrow.
// Screens keep repainting and timers keep running meanwhile.
void Espera(int milisegundos);

// Moves the till's clock to the server's time; returns the new local date and
// time, or a null QDateTime when the server's time could not be read (the
// clock is then left alone). The computer's own clock is never changed.
QDateTime SincronizaHoraServidor(App &app, const QString &servidor);
// The time of the machine that serves a folder given by its absolute path
// (the time stamp it gives a probe file written there); all zeros when the
// folder cannot be reached or written, or for a Windows server name, which
// cannot be reached from here.
HoraServidor DameHoraServidor(const QString &servidor);
// The path up to, not including, its third backslash ("\\SRV\a\b" -> "\\SRV").
QString DameNombreServidor(const QString &ruta);

// A stored day as either engine hands it back: a date, a date and time, or
// text in ISO form or as DD/MM/YYYY; an invalid date for anything else.
QDate DiaGuardado(const QVariant &v);

} // namespace tpv
