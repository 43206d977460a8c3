#pragma once

#include "core/totales_documento.h"

#include <QString>

namespace tpv {

class App;

// A prepaid or company card's money is the stored balance (SaldoActual) of
// its customer. Every change is a compare-and-swap on the exact balance
// read, in cents, so that two tills can never both spend the same money and
// a change that fails leaves the balance as it was.

enum class EstadoSaldo {
    Hecho,          // the balance changed
    SinCliente,     // no customer of that internal code
    Insuficiente,   // the balance does not cover the amount; nothing written
};

struct CambioSaldo {
    EstadoSaldo Estado = EstadoSaldo::SinCliente;
    Centimos Antes = 0;    // balance read (a null balance counts as 0)
    Centimos Despues = 0;  // balance stored; Antes when nothing changed
};

// One company-card movement row (table movimiento).
struct MovimientoTarjeta {
    QString NombreCliente;
    QString Descripcion;
    QString NumeroDocumento = QStringLiteral("0");
};

// The balance of the customer in cents; nullopt-like Existe false when none.
struct SaldoCliente {
    bool Existe = false;
    Centimos Saldo = 0;
};
SaldoCliente LeeSaldoTarjeta(App &app, const QString &codInterno);

// Takes `importe` off the customer's balance, only while the balance covers
// it, with the movement row (when given) in the same transaction. Throws
// db::DbError (nothing changed then).
CambioSaldo DescuentaSaldoTarjeta(App &app, const QString &codInterno, Centimos importe,
                                  const MovimientoTarjeta *movimiento = nullptr);

// Gives `importe` back to the balance (a card payment that was undone).
CambioSaldo DevuelveSaldoTarjeta(App &app, const QString &codInterno, Centimos importe);

} // namespace tpv
