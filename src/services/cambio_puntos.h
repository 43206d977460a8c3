#pragma once

#include <QString>

namespace tpv {

class App;

// The weekly exchange of loyalty points for card balance, run by this till
// after a Z closing. Its last run is this machine's setting
// [ValoresDefecto] FechaCambioPuntosEuros ("dd/MM/yyyy").

// Runs the exchange when the last run lies more than seven days back (a run
// on the 3rd lets the next one start on the 11th) and then stores today;
// a till with no date stored never exchanges and stores nothing.
// Never throws.
void CompruebaCambioPuntosEuros(App &app);

// Exchanges the points of every real customer (internal code other than
// "0") holding more than 0 points, each in its own transaction; the number
// of customers exchanged.
int CambiaPuntosEurosClientes(App &app);

// One customer's exchange by card code: the points valued in money are
// credited to the balance, the points become 0, a Movimiento and a
// MovPuntos row record it ("Cambio <sign> Puntos AUTOMATICO", "Cambio saldo
// por <sign> automatico"), all in one transaction; afterwards a customer
// with a usable address gets the top-up notice. A failure is shown and
// logged ("Error en la recarga. Intentelo otra vez") and changes nothing;
// false then.
bool CambiaPuntosEurosCliente(App &app, const QString &tarjeta, const QString &email);

} // namespace tpv
