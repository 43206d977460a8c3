#pragma once

#include <QString>

#include "core/totales_documento.h"

#include <optional>

namespace tpv {

class App;

// A customer card found by its code for a points redemption.
struct TarjetaPuntos {
    QString CodInterno;
    double Puntos = 0;  // an empty balance counts as 0
};

// The first customer (by internal code) whose card code is exactly
// `codigo`; nothing when none. Throws db::DbError.
std::optional<TarjetaPuntos> BuscaTarjetaPuntos(App &app, const QString &codigo);

// The points an order line needs: the whole part of unit price x quantity
// x points per unit of currency, the fraction dropped towards zero.
long long PuntosNecesarios(Centimos punitario, double cantidad, int importePuntos);

// One order line of an open table paid with the points of a card.
struct CanjePuntosLinea {
    QString Tarjeta;     // the card code as typed
    QString CodInterno;  // the card's customer
    QString Mesa;
    QString Linea;       // the line's number within the table
    QString Producto;    // the line's description
    double Cantidad = 0;
    Centimos Punitario = 0;
    int ImportePuntos = 0;
};

// Redeems in one transaction: the card's balance is read again under a
// lock and must still cover the points needed, then the balance goes down
// by them, a MovPuntos row records them, and the line becomes type "O",
// price 0, description ".BONO. " + product, sent to the kitchen. False,
// with nothing changed and the reason in `motivo`, when the balance no
// longer covers them or the line is gone. Throws db::DbError, leaving
// nothing changed.
bool CanjeaPuntosLinea(App &app, const CanjePuntosLinea &canje, QString *motivo = nullptr);

} // namespace tpv
