#include "customers/base_hotel.h"

#include "core/app.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/rutas_ficheros.h"
#include "state/ajustes_conexion.h"

namespace tpv {

QString RutaBaseHotel(App &app)
{
    const auto &aj = app.state<AjustesConexion>();
    if (aj.NombreBaseHotel.trimmed().isEmpty())
        return QString();
    if (aj.RutaHotel == u"LOCAL")
        return RaizUnidad(app) + QStringLiteral("kopra/") + aj.NombreBaseHotel;
    return aj.RutaHotel + aj.NombreBaseHotel;
}

bool HayConexionHotel(App &app)
{
    return app.state<AjustesConexion>().ConHotel && !RutaBaseHotel(app).trimmed().isEmpty();
}

BaseHotelAbierta::BaseHotelAbierta(App &app)
    : m_app(app)
{
    AbreBaseDatosMdb(app, RutaBaseHotel(app));
}

BaseHotelAbierta::~BaseHotelAbierta() { CierraBaseDatosMdb(m_app); }

db::Connection &BaseHotelAbierta::sesion() { return m_app.state<DataEnvironment>().Connection3().session(); }

QList<OcupacionHabitacion> OcupacionesHabitacion(App &app, const QString &habitacion)
{
    BaseHotelAbierta hotel(app);
    db::Recordset rs = hotel.sesion().query(
        QStringLiteral("SELECT nombre1, nombre2, nombre3 FROM habitaciones WHERE numhab = ? AND ocupada <> 0"),
        {habitacion.trimmed().toLongLong()});
    QList<OcupacionHabitacion> filas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        OcupacionHabitacion o;
        for (const char *columna : {"nombre1", "nombre2", "nombre3"}) {
            const QString nombre = rs.text(QString::fromLatin1(columna)).trimmed();
            if (!nombre.isEmpty() || o.Huespedes.isEmpty())
                o.Huespedes << nombre;
        }
        filas << o;
    }
    return filas;
}

} // namespace tpv
