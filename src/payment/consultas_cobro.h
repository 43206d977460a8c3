#pragma once

#include "core/totales_documento.h"

#include <QString>

namespace tpv {

class App;

// What the payment screen reads of the database: the sale's customer and
// the table's discount. Database errors reach the caller as db::DbError.

struct ClienteCobro {
    bool Existe = false;
    QString CodInterno;      // internal code
    QString Nombre;
    QString Dni;
    Centimos SaldoActual = 0;  // prepaid balance; 0 when none
    double Descuento = 0;    // discount in percent
    qint32 Puntos = 0;       // loyalty points
    QString Codigo;          // card code
    bool RecargoEquivalencia = false;  // pays the equivalence surcharge
};

// The customer of that internal code (CodInterno); Existe false when none.
ClienteCobro BuscaClienteCobro(App &app, const QString &codInterno);

// The customer whose card code (Codigo) is the first 50 characters of
// `tarjeta` (the first by internal code); Existe false when none.
ClienteCobro BuscaClienteTarjetaCobro(App &app, const QString &tarjeta);

// The customer's e-mail address (Email), trimmed; empty for "0", an empty
// code, no customer, or an address without "@" or without ".".
QString DameEmailCliente(App &app, const QString &codInterno);

// The discount percentage of the table (DefMesas.Descuento); 0 when it has
// none or no row.
double DescuentoMesa(App &app, const QString &mesa);

// The customer a card read on a payment screen names goes into the sale:
// its code, card, discount, tax number, name and points. QuitaClienteTarjeta
// takes a card customer off again.
void PonClienteTarjeta(App &app, const ClienteCobro &c, const QString &tarjeta);
void QuitaClienteTarjeta(App &app);

} // namespace tpv
