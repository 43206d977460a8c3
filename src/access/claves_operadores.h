#pragma once

#include <QString>
#include <QVector>

namespace tpv {

class App;

// One operation key of table claves. Valor is empty when the stored value
// is "0" or blank: such a key opens only for an empty typed code.
struct DatosClave {
    QString Codigo;
    QString Valor;
};

// One operator with the data the permission checks read.
struct DatosOperadorPermisos {
    short Codigo = 0;
    QString CodigoBarras;   // first card code, "0" when none
    QString CodigoBarras2;  // second card code (after the first '*'), "0" when none
    QString Grupo;          // permission group, "OPERADORES" when none
};

// The login subsystem's caches; slot 0 of each list is unused.
// Reached through app.state<EstadoClavesOperadores>().
struct EstadoClavesOperadores {
    QVector<DatosClave> ListaClaves;
    QVector<DatosOperadorPermisos> ListaOperadoresPermisos;
};

// Reloads ListaClaves from table claves on Connection1. Throws db::DbError.
void CargaClaves(App &app);
// Reloads ListaOperadoresPermisos from table operadores on Connection1.
// Throws db::DbError.
void CargaOperadoresPermisos(App &app);

} // namespace tpv
