#pragma once

#include <QList>
#include <QString>

namespace tpv {

class App;

// A till as the cash movement screen lists it.
struct CajaListada {
    QString ncaja;
    QString DescripcionCaja;
};

// Every till of table Cajas, in the table's order. Errors reach the caller.
QList<CajaListada> ListaCajasMovimiento(App &app);

} // namespace tpv
