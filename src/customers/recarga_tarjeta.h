#pragma once

#include "core/totales_documento.h"

#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace tpv {

class App;

// The customer card a top-up found and what it did.
struct RecargaTarjeta {
    QString CodInterno;
    QString Nombre;
    QString Dni;              // the holder's identity document
    Centimos Importe = 0;     // amount credited
    Centimos SaldoNuevo = 0;  // balance after the top-up
    double Puntos = 0;      // points exchanged (points mode)
};

// No customer has that card number.
class TarjetaDesconocida : public std::runtime_error
{
public:
    TarjetaDesconocida() : std::runtime_error("No hay un cliente con ese codigo") {}
};

// The money value of loyalty points: the points times the factor of the
// first bracket limit they do not exceed (the tenth factor above the tenth
// limit).
double DameValorPuntos(App &app, double puntos);

// The customer of a card number and its balance in cents (0 when empty) and points, without changing anything. Nothing when no
// customer has the card. Throws db::DbError.
std::optional<RecargaTarjeta> BuscaTarjetaCliente(App &app, const QString &tarjeta);

// The same for the customer of an internal code (CodInterno), whatever
// its card. Throws db::DbError.
std::optional<RecargaTarjeta> BuscaClienteInterno(App &app, const QString &codInterno);

// What records a top-up besides the new balance: a Movimiento row of its
// own (a top-up taken at the top-up screen), or the sale line that sold it
// (a top-up article), which holds the money and wants no second record.
enum class MovimientoRecarga { Propio, LineaVenta };

// Credits `importe` to the balance of the card in one transaction: the row
// is read again under a lock, so a change another till made meanwhile is
// kept; the new balance is the old one plus the amount. With
// MovimientoRecarga::Propio one Movimiento row records the amount with
// `descripcion`; with LineaVenta none is written. Throws TarjetaDesconocida
// or db::DbError, leaving nothing changed.
RecargaTarjeta RecargaSaldoTarjeta(App &app, const QString &tarjeta, Centimos importe, MovimientoRecarga movimiento,
                                   const QString &descripcion = {});

// Exchanges the card's points for balance in one transaction: the points
// read under the lock are valued with `valorPuntos`, that value is credited,
// the points become 0 and a MovPuntos row and a Movimiento row record it.
// Throws TarjetaDesconocida or db::DbError, leaving nothing changed. The
// weekly automatic exchange (`automatico`) says so in both rows, and its
// MovPuntos row carries the holder's identity document.
RecargaTarjeta CanjeaPuntosPorSaldo(App &app, const QString &tarjeta, const std::function<double(double)> &valorPuntos,
                                    const QString &simboloMoneda, bool automatico = false);

} // namespace tpv
