#pragma once

#include "core/totales_documento.h"

#include <QList>
#include <QString>

namespace tpv {

// One customer as the customer picker lists it.
struct ClienteElegible {
    QString CodInterno;
    QString Codigo;     // card code
    QString Nombre;
    QString Dni;
    QString Telefono;
    QString Direccion;
    QString Observaciones;
    double Descuento = 0;
    qint32 Puntos = 0;
    Centimos SaldoActual = 0;
};

} // namespace tpv
