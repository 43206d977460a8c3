/*
 * Decides whether a moment falls within a span of hours, on given weekdays or on given dates, and
 * from these whether an offer applies now. The current moment comes from the application's clock.
 * Times are compared as numbers where they can be read as such, and a start of "NO" means that the
 * hours do not matter.
 */
#include "core/franja_horaria.h"

#include "core/app.h"
#include "core/error_programa.h"
#include "platform/vb_format.h"
#include "core/contiene_letra.h"
#include "state/ofertas_cargadas.h"

#include <QStringList>

#include <QTime>
#include <QVariant>

namespace tpv {

namespace {

// Minutes-and-seconds key of a time text; -1 when it is not a time.
int clave(const QString &texto)
{
    const QVariant v = fmt::parseDateTime(texto.trimmed());
    QTime t;
    if (v.typeId() == QMetaType::QTime)
        t = v.toTime();
    else if (v.typeId() == QMetaType::QDateTime)
        t = v.toDateTime().time();
    // Milliseconds since midnight, never negative, so -1 is free to mean "no time". When the text
    // has a date, only its time counts.
    return t.isValid() ? t.msecsSinceStartOfDay() : -1;
}

template<class T>
bool enFranja(const T &desde, const T &hasta, const T &hora)
{
    // A span within one day includes both ends. From 22:00 to 02:00 the end is smaller, so 23:00
    // is in and 02:00 itself is out.
    if (!(hasta < desde))
        return !(hora < desde) && !(hasta < hora);
    return !(hora < desde) || hora < hasta;
}

} // namespace

bool EstaEnFranjaHoraria(const QString &desde, const QString &hasta, const QString &hora)
{
    const int d = clave(desde), h = clave(hasta), t = clave(hora);
    // If any one of the three is no time, all three are compared as plain text.
    if (d >= 0 && h >= 0 && t >= 0)
        return enFranja(d, h, t);
    return enFranja(desde, hasta, hora);
}

bool EstaEnDiasHorario(App &app, const QString &dias, const QString &desde, const QString &hasta)
{
    static constexpr char16_t kLetras[] = u"LMXJVSD";  // Monday first, as QDate counts
    const QDateTime ahora = app.clock().now();
    if (!ContieneLetra(QString(QChar(kLetras[ahora.date().dayOfWeek() - 1])), dias))
        return false;
    // Comes before the time checks, so such an entry needs no valid end.
    if (desde == u"NO")
        return true;
    if (clave(desde) < 0 || clave(hasta) < 0)
        throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    return EstaEnFranjaHoraria(desde, hasta, ahora.time().toString(QStringLiteral("HH:mm")));
}

bool EstaEnFechasHorario(App &app, const QString &fechas, const QString &desde, const QString &hasta)
{
    const QDateTime ahora = app.clock().now();
    const QString hoy = ahora.date().toString(QStringLiteral("dd/MM"));
    for (const QString &pieza : fechas.split(u'*')) {
        const QStringList partes = pieza.trimmed().split(u'/');
        bool diaOk = false, mesOk = false;
        const int dia = partes.value(0).toInt(&diaOk);
        const int mes = partes.value(1).toInt(&mesOk);
        // The year 2000 is a leap year, so 29/02 is accepted. Pieces are checked as they are
        // reached; one after today's date is not read.
        if (partes.size() < 2 || !diaOk || !mesOk || !QDate(2000, mes, dia).isValid())
            throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
        // Padding makes "1/5" equal to "01/05".
        if (QStringLiteral("%1/%2").arg(dia, 2, 10, QChar(u'0')).arg(mes, 2, 10, QChar(u'0')) != hoy)
            continue;
        if (desde == u"NO")
            return true;
        const QString hora = ahora.time().toString(QStringLiteral("HH:mm"));
        return desde <= hora && hora <= hasta;
    }
    return false;
}

bool OfertaEnVigor(App &app, const Oferta &o)
{
    // A date that matches outside its hours does not settle it: the weekday rule is still tried.
    if (o.DiasFijos != u"NO" && !o.DiasFijos.isEmpty() && EstaEnFechasHorario(app, o.DiasFijos, o.HoraInicio, o.HoraFin))
        return true;
    return EstaEnDiasHorario(app, o.Dias, o.HoraInicio, o.HoraFin);
}

} // namespace tpv
