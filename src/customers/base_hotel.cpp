#include "customers/base_hotel.h"

#include "core/app.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/rutas_ficheros.h"
#include "state/ajustes_conexion.h"

#include <QDate>
#include <QVariant>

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

bool ExisteHabitacionHotel(App &app, const QString &habitacion)
{
    BaseHotelAbierta hotel(app);
    return !hotel.sesion()
                .query(QStringLiteral("SELECT NUMERO FROM HABITACIONES WHERE NUMERO = ?"), {habitacion.trimmed().toLongLong()})
                .isEmpty();
}

namespace {

// A day of the hotel's rows as the till writes a date, "DD/MM/YYYY"; a
// value that reads as no date is shown as it is stored.
QString diaHotel(const QVariant &v)
{
    const QDate d = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime
                        ? v.toDate()
                        : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : v.toString().trimmed();
}

} // namespace

QList<EstanciaHotel> EstanciasHabitacion(App &app, const QString &habitacion, const QDate &dia)
{
    BaseHotelAbierta hotel(app);
    const QString hoy = dia.toString(QStringLiteral("yyyy-MM-dd"));
    db::Recordset rs = hotel.sesion().query(
        QStringLiteral("SELECT * FROM \"ENTRADAS AL HOTEL\" WHERE HABITACIONES = ? AND date(\"FECHA DE ENTRADA\") <= ? "
                       "AND date(FECHA_SAL) >= ? ORDER BY \"FECHA DE ENTRADA\""),
        {habitacion.trimmed().toLongLong(), hoy, hoy});
    QList<EstanciaHotel> estancias;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        EstanciaHotel e;
        e.Nombre = rs.text(QStringLiteral("NOMBRE-E")).trimmed();
        e.Apellidos = rs.text(QStringLiteral("APELLIDOS")).trimmed();
        e.Dni = rs.text(QStringLiteral("DNI-E")).trimmed();
        e.Regimen = rs.text(QStringLiteral("regimen")).trimmed();
        e.Grupo = rs.text(QStringLiteral("GRUPO")).trimmed();
        e.Numero = rs.text(QStringLiteral("NUMERO")).trimmed();
        e.FechaEntrada = diaHotel(rs.value(QStringLiteral("FECHA DE ENTRADA")));
        e.FechaSalida = diaHotel(rs.value(QStringLiteral("FECHA_SAL")));
        const auto marcado = [&](const char *columna) {
            const QVariant v = rs.value(QString::fromLatin1(columna));
            return !v.isNull() && !v.toString().trimmed().isEmpty() && v.toString().trimmed() != u"0";
        };
        e.Salida = marcado("facag") || marcado("facturado");
        estancias << e;
    }
    return estancias;
}

QString DescripcionRegimenHotel(App &app, const QString &regimen)
{
    BaseHotelAbierta hotel(app);
    const db::Recordset rs =
        hotel.sesion().query(QStringLiteral("SELECT DESCRIPCION FROM REGIMENES WHERE regimen = ?"), {regimen});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("DESCRIPCION")).trimmed();
}

} // namespace tpv
