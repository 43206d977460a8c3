#pragma once

#include "core/totales_documento.h"

#include <QList>
#include <QString>

namespace tpv {

class App;

// One customer as the customer picker lists it.
struct ClienteElegible {
    QString CodInterno;
    QString Codigo;     // card code
    QString Nombre;
    QString Dni;
    QString Telefono;
    QString Direccion;
    double Descuento = 0;
    qint32 Puntos = 0;
    Centimos SaldoActual = 0;
};

// The customers whose name, tax identifier, internal code or card code
// holds the text (any letter case), by name; at most 200. An empty text
// lists the first 200. Throws db::DbError.
QList<ClienteElegible> BuscaClientes(App &app, const QString &texto);

} // namespace tpv
