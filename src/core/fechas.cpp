/*
 * Answers questions about dates and hours for the till, and sets its clock by a server. Hours
 * arrive as text and are read by leeHora; the window checks all end in EstaEnHorario. The current
 * day and time come from app.clock(), the same clock that SincronizaHoraServidor moves, so a
 * synchronisation also shifts the answers of the day and window checks. The server's time comes
 * from the stamp of a small file written to its folder.
 */
#include "core/fechas.h"

#include "core/app.h"
#include "core/error_programa.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"

#include "platform/vb_format.h"
#include "platform/wait.h"
#include "core/contiene_letra.h"
#include "state/catalogo_listas.h"
#include "state/parametros_cierre.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <optional>

namespace tpv {

namespace {

// A time text as the till reads one ("5:00", "20:00", "10:30 PM").
std::optional<QTime> leeHora(const QString &texto)
{
    const QVariant v = fmt::parseDateTime(texto.trimmed());
    // A text read as a date, or as a date with a time, gives nothing: only a bare time counts.
    if (v.typeId() == QMetaType::QTime && v.toTime().isValid())
        return v.toTime();
    return std::nullopt;
}

QString horasMinutos(int minutos) { return QString::asprintf("%02d:%02d", minutos / 60, minutos % 60); }

int minutoDelDia(const QTime &t) { return t.hour() * 60 + t.minute(); }

// Day letters of the days texts, Monday first.
constexpr char16_t kLetras[] = u"LMXJVSD";

QString letraDeHoy(App &app)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so Wednesday (3) takes index 2, "X".
    return QString(QChar(kLetras[app.clock().today().dayOfWeek() - 1]));
}

// Start and end of "start-end", trimmed; nothing without a '-'.
std::optional<std::pair<QString, QString>> parteHoras(const QString &horas)
{
    const int guion = int(horas.indexOf(u'-'));
    if (guion < 0)
        return std::nullopt;
    return std::pair{horas.left(guion).trimmed(), horas.mid(guion + 1).trimmed()};
}

bool rangoHoras(App &app, const QString &horas, const QString &inicioDefecto, const QString &finDefecto)
{
    const auto partes = parteHoras(horas);
    if (!partes)
        return false;
    // Both ends must be readable; a single bad one discards the other too, and the whole default
    // window is used.
    if (leeHora(partes->first) && leeHora(partes->second))
        return EstaEnHorario(app, partes->first, partes->second);
    return EstaEnHorario(app, inicioDefecto, finDefecto);
}

} // namespace

QString CalculaTiempoTranscurrido(const QDate &fechaInicio, const QDate &fechaFin, const QTime &horaInicio,
                                  const QTime &horaFin)
{
    if (fechaInicio == fechaFin) {
        // A time difference shows as a time of day; a negative one by its size.
        const int segundos = std::abs(QTime(horaInicio.hour(), horaInicio.minute(), horaInicio.second())
                                          .secsTo(QTime(horaFin.hour(), horaFin.minute(), horaFin.second())));
        // Seconds count before the cut to minutes: 10:00:50 to 10:02:40 is 110 seconds and shows
        // "00:01".
        return horasMinutos(segundos / 60);
    }
    // One minute, the rest of the first day up to 23:59 and the last day's time,
    // each cut to whole minutes before they are added (so a start at 22:30:40
    // leaves 01:28 of its day); whole days in between are not counted.
    const int segundosInicio = horaInicio.hour() * 3600 + horaInicio.minute() * 60 + horaInicio.second();
    const int restoPrimerDia = std::abs((23 * 60 + 59) * 60 - segundosInicio) / 60;
    // From 22:30:40 to 00:15 this is 1 + 88 + 15 = 104, shown as "01:44".
    const int total = 1 + restoPrimerDia + minutoDelDia(horaFin);
    // From 10:00 to 11:00 the next day the total is 1 + 839 + 660 = 1500, which shows as "01:00".
    // Adding 1440 keeps the result from going negative, which an invalid end time could cause, as
    // its hour and minute are both -1.
    return horasMinutos(((total % 1440) + 1440) % 1440);
}

bool HoyEnDias(App &app, const QString &dias) { return ContieneLetra(letraDeHoy(app), dias); }

bool HoyEnDias2(App &app, const QString &dias) { return dias.contains(letraDeHoy(app)); }

bool EsHoraDiaAnterior(App &app, const QTime &hora)
{
    const auto fin = leeHora(app.state<ParametrosCierre>().HoraFinNoche);
    // This is checked before `hora`, so a bad setting throws even when the time asked about is
    // invalid; an invalid time alone gives false.
    if (!fin)
        throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    return hora.isValid() && hora >= QTime(0, 0) && hora < *fin;
}

void LeeHorasApagado(App &app, const QString &horas)
{
    auto &st = app.state<HorasApagado>();
    const auto partes = parteHoras(horas);
    if (partes && leeHora(partes->first) && leeHora(partes->second)) {
        // The trimmed texts are stored, not the parsed times, so readers have to parse them again.
        st.HoraInicioApagado = partes->first;
        st.HoraFinApagado = partes->second;
        return;
    }
    st.HoraInicioApagado = QStringLiteral("20:00");
    st.HoraFinApagado = QStringLiteral("5:00");
}

bool EstaEnRangoHoras(App &app, const QString &horas)
{
    return rangoHoras(app, horas, QStringLiteral("20:00"), QStringLiteral("5:00"));
}

bool EstaEnRangoHorasEnvio(App &app, const QString &horas)
{
    return rangoHoras(app, horas, QStringLiteral("07:00"), QStringLiteral("03:00"));
}

bool EstaEnHorario(App &app, const QString &inicio, const QString &fin)
{
    const auto desde = leeHora(inicio);
    const auto hasta = leeHora(fin);
    if (!desde || !hasta)
        return false;
    const QTime t = app.clock().time();
    // Seconds are dropped so that whole minutes are compared: in a window from 10:00 to 12:00,
    // 10:00:30 is still outside and 10:01 is the first minute inside.
    const QTime ahora(t.hour(), t.minute());
    if (*hasta > *desde)
        return *desde < ahora && ahora < *hasta;
    // From 20:00 to 5:00 this accepts 20:01 to 23:58 and 00:01 to 04:59. Equal ends also come
    // here, so 8:00 to 8:00 covers the day except 08:00, 23:59 and 00:00.
    return (*desde < ahora && ahora < QTime(23, 59)) || (QTime(0, 0, 1) < ahora && ahora < *hasta);
}

bool EsDiaFestivo(App &app, const QString &fecha)
{
    const QStringList &festivos = app.state<CatalogoInicio>().ListaFestivos;
    for (qsizetype i = 1; i < festivos.size(); ++i)
        if (festivos.at(i) == fecha)
            return true;
    return false;
}

void Espera(int milisegundos)
{
    PonPunteroEspera();
    // Timers go on during the pause, so their handlers may run before this call returns and change
    // state the caller was using.
    platform::sleepKeepingAlive(milisegundos);
    PonPunteroNormal();
}

QString DameNombreServidor(const QString &ruta)
{
    int barras = 0;
    for (int i = 0; i < ruta.size(); ++i) {
        // The count grows only on a backslash, since && skips the increment otherwise. A path with
        // forward slashes never reaches three and comes back whole.
        if (ruta.at(i) == u'\\' && ++barras == 3)
            return ruta.left(i);
    }
    return ruta;
}

HoraServidor DameHoraServidor(const QString &servidor)
{
    HoraServidor hora;
    const QString nombre = DameNombreServidor(servidor);
    // A Windows server name cannot be asked from here; a folder (a mounted
    // share) tells its server's time through the stamp of a file written there.
    if (nombre.startsWith(QStringLiteral("\\\\")) || !QDir::isAbsolutePath(nombre) || !QFileInfo(nombre).isDir())
        return hora;
    // The process number keeps two programs that probe the same folder from sharing a file.
    const QString sonda = nombre + QStringLiteral("/.hora_servidor_")
                          + QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".tmp");
    QDateTime sello;
    {
        QFile f(sonda);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write("tpv") != 3)
            return hora;
        // Closing comes before the stamp is read, so that the written bytes have left the buffer
        // and the stamp reflects them.
        f.close();
        sello = QFileInfo(sonda).lastModified().toUTC();
        f.remove();
    }
    if (!sello.isValid())
        return hora;
    const QDate d = sello.date();
    const QTime t = sello.time();
    hora.tod_elapsedt = sello.toSecsSinceEpoch();
    hora.tod_hours = t.hour();
    hora.tod_mins = t.minute();
    hora.tod_secs = t.second();
    hora.tod_hunds = t.msec() / 10;
    // The offset is this machine's own, with the sign turned: one hour ahead of UTC gives -60.
    hora.tod_timezone = -QDateTime::currentDateTime().offsetFromUtc() / 60;
    hora.tod_day = d.day();
    hora.tod_month = d.month();
    hora.tod_year = d.year();
    hora.tod_weekday = d.dayOfWeek() % 7;  // 0 Sunday
    return hora;
}

QDateTime SincronizaHoraServidor(App &app, const QString &servidor)
{
    const HoraServidor h = DameHoraServidor(servidor);
    // When the server could not be read the zeros make an invalid date, and the check below
    // returns before the clock is touched.
    const QDateTime utc(QDate(h.tod_year, h.tod_month, h.tod_day), QTime(h.tod_hours, h.tod_mins, h.tod_secs), Qt::UTC);
    if (h.vacia() || !utc.isValid())
        return {};
    // Only the till's own clock moves: the program has no right to set the machine's.
    auto &reloj = app.clock();
    // The clock is moved by a difference: with the server at 12:00:05 and the till at 12:00:00
    // that is 5000 ms, and it is negative when the till is ahead. msecsTo compares instants, so
    // UTC and local time need no conversion.
    reloj.advance(reloj.now().msecsTo(utc));
    const QDateTime nueva = reloj.now();
    EscribeLog(app, QStringLiteral("Hora del programa sincronizada con ") + servidor + u' '
                        + nueva.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    return nueva;
}

QDate DiaGuardado(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    // Ten characters hold the day in either form, so "2024-03-05 18:20:00" loses its time. A null
    // value becomes empty text and ends as an invalid date.
    const QString t = v.toString().trimmed().left(10);
    const QDate d = QDate::fromString(t, Qt::ISODate);
    return d.isValid() ? d : QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

} // namespace tpv
