#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tpv {

class App;

namespace db {
class Connection;
}

// The hotel link: the hotel program's own desktop database (Connection3),
// opened for the length of one call. Every value reaches it as a bound
// parameter.

// The hotel database file: RutaHotel + NombreBaseHotel (the start-up moves
// RutaHotel to the secondary folder when the first one is lost), or the
// program's "kopra" folder for "LOCAL"; empty when no file is named.
QString RutaBaseHotel(App &app);

// The hotel link is configured and on.
bool HayConexionHotel(App &app);

// The hotel database, open for the life of this object; throws
// db::DbError when it cannot be opened.
class BaseHotelAbierta
{
public:
    explicit BaseHotelAbierta(App &app);
    ~BaseHotelAbierta();
    BaseHotelAbierta(const BaseHotelAbierta &) = delete;
    BaseHotelAbierta &operator=(const BaseHotelAbierta &) = delete;
    db::Connection &sesion();

private:
    App &m_app;
};

// The guests of one occupied row of a room.
struct OcupacionHabitacion {
    QStringList Huespedes;  // nombre1, then nombre2 and nombre3 when set
};
// The occupied rows of room `habitacion` in table habitaciones. Throws
// db::DbError when the hotel database cannot be read.
QList<OcupacionHabitacion> OcupacionesHabitacion(App &app, const QString &habitacion);

// A stay of the hotel of kind 0 (table ENTRADAS AL HOTEL).
struct EstanciaHotel {
    QString Nombre, Apellidos, Dni, Regimen, Grupo, Numero;
    QString FechaEntrada, FechaSalida;   // "DD/MM/YYYY"
    bool Salida = false;                 // billed or left (facag or facturado)
};
// The room is in HABITACIONES.
bool ExisteHabitacionHotel(App &app, const QString &habitacion);
// The stays of the room that cover `dia` (first and last day included),
// in order of arrival.
QList<EstanciaHotel> EstanciasHabitacion(App &app, const QString &habitacion, const QDate &dia);
// The name of a board type; empty when it has none.
QString DescripcionRegimenHotel(App &app, const QString &regimen);

} // namespace tpv
