#pragma once

#include "core/totales_documento.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace tpv {

class App;

// One row of the till cash movements table MovCaja.
struct MovimientoCaja {
    int Z = 0;
    QString TMOVIMI;
    QString NCaja;
    Centimos Importe = 0;
    bool ENTRADA = false;  // true: money into the till
    QDate Fecha;
    QTime Hora;
    QString Responsable;
};

// Records a cash movement. A movement that repeats the newest open-period
// one of the same till and Responsable (same amount, type, date and time) is
// written to the day log as "Movimiento repetido ..." and not inserted; an
// error of that look-up is logged and the row inserted. Returns true when
// inserted. An error of the insert reaches the caller (db::DbError).
bool GrabaMovimientoCaja(App &app, const MovimientoCaja &m);
// Records a cash movement that its caller's own record makes once-only (a
// conditional update in the same transaction), with no look for a repeat:
// two movements alike in the same minute are both money. Errors reach the
// caller (db::DbError).
void InsertaMovimientoCaja(App &app, const MovimientoCaja &m);

// A movement of that type exists for the till in the open period.
bool ExisteMovimientoCajaSinZeta(App &app, const QString &tipo, const QString &caja);

// The money that went into and out of the till's drawer in the open period
// apart from its sales: every cash movement, in or out as its ENTRADA flag
// says (an empty flag is out), whatever its type, and the cash collections
// of pending documents, which are money in. The one reading of these for
// the expected cash of the cash machine and for the X and Z balance.
struct MovimientosPeriodoCaja {
    Centimos Entradas = 0;
    Centimos Salidas = 0;
};
MovimientosPeriodoCaja MovimientosCajaSinZeta(App &app, const QString &caja);

} // namespace tpv
