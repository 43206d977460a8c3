#include "core/franja_horaria.h"

#include "platform/vb_format.h"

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
    return t.isValid() ? t.msecsSinceStartOfDay() : -1;
}

template<class T>
bool enFranja(const T &desde, const T &hasta, const T &hora)
{
    if (!(hasta < desde))
        return !(hora < desde) && !(hasta < hora);
    return !(hora < desde) || hora < hasta;
}

} // namespace

bool EstaEnFranjaHoraria(const QString &desde, const QString &hasta, const QString &hora)
{
    const int d = clave(desde), h = clave(hasta), t = clave(hora);
    if (d >= 0 && h >= 0 && t >= 0)
        return enFranja(d, h, t);
    return enFranja(desde, hasta, hora);
}

} // namespace tpv
