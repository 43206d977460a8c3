#pragma once

#include "state/centimos.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace tpv {

class App;

// The customer row a printed document shows (table Clientes, by CodInterno).
// Null columns stay null in the variants; texts read empty.
struct ClienteImpreso {
    QString Nombre;
    QString Dni;
    QString Telefono;
    QString Direccion;
    QString Poblacion;
    QString CodigoPostal;
    QString Provincia;
    QString Observaciones;
    QVariant Descuento;
    QVariant Puntos;
    QVariant SaldoActual;
    bool TelefonoNulo = true;
    bool PoblacionNula = true;
    bool CodigoPostalNulo = true;
};

// The customer of that code; nullopt when no row has it. Throws db::DbError.
std::optional<ClienteImpreso> LeeClienteImpreso(App &app, const QString &codigo);

// The prepaid card balance of the customer of that code (SaldoActual); 0
// when no row has it or the balance is null. Throws db::DbError.
Centimos DameSaldoActualCliente(App &app, const QString &codigo);

// Why a document whose customer code has no customer row cannot print.
inline QString TextoClienteNoExiste(const QString &codigo)
{
    return QStringLiteral("No existe el cliente ") + codigo;
}

// "0" or empty: no customer.
inline bool HayCliente(const QString &codigo) { return !codigo.isEmpty() && codigo != QLatin1String("0"); }

} // namespace tpv
