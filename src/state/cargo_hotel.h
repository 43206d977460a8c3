#pragma once

#include "state/centimos.h"

#include <QDate>
#include <QString>

namespace tpv {

// The charge of a sale to a hotel guest's room, as the room screen of the
// payment leaves it; the closing stores the sale as a delivery note and
// then posts this charge to the hotel database. HabitacionHotel empty: no
// room charge.
struct CargoHotel {
    QString HabitacionHotel;                        // room number
    QString ClienteHotel;                           // the guest's name
    QString ApellidosClienteHotel = QStringLiteral("0");
    QString DniClienteHotel;                        // the guest's identity key
    QString PosicionHotel = QStringLiteral("1");    // the guest's place in the room (1 to 3)
    QString GrupoHotel;
    QString NumeroEntradaHotel = QStringLiteral("0");
    QString TipoServicioHotel;                      // service code of the concept charged
    QString DepartamentoHotel;                      // its department or description
    double CantidadHotel = 1;
    Centimos ImporteHotel = 0;                      // VAT included
    Centimos BaseHotel = 0;
    Centimos IvaHotel = 0;                          // ImporteHotel - BaseHotel
    QDate FechaServicioHotel;
};

} // namespace tpv
