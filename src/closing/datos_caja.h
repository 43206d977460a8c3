#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tpv {

class App;

// A till as the cash movement screen lists it.
struct CajaListada {
    QString ncaja;
    QString DescripcionCaja;
};

// Every till of table Cajas, in the table's order. Errors reach the caller.
QList<CajaListada> ListaCajasMovimiento(App &app);

// The listing of what a till holds in the open period: its pending
// collections (by the till of their document, grouped by customer), its
// cash movements with their running balance, and the totals per movement
// type of the entries and of the exits. Empty when the till has neither
// collections nor movements. Errors reach the caller.
QStringList ListadoRegistroCaja(App &app, const QString &caja);

} // namespace tpv
