#pragma once

#include "rights/operadores_huella.h"

#include <QString>
#include <QVector>

namespace tpv {

class App;

// One operation key of table claves. Valor is empty when the stored value
// is "0", blank or null: such a key has no system-wide value.
struct DatosClave {
    QString Codigo;
    QString Valor;
};
using ClaveOperacion = DatosClave;

// The operation keys; slot 0 of the list is unused.
// Reached through app.state<EstadoClavesOperadores>(). The operators with
// their rights are in EstadoOperadoresHuella (rights/operadores_huella.h).
struct EstadoClavesOperadores {
    QVector<DatosClave> ListaClaves;
};

// Reloads ListaClaves from table claves on Connection1. Throws db::DbError
// and then leaves the list as it was.
void CargaClaves(App &app);

} // namespace tpv
