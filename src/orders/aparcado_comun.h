#pragma once

#include "core/lineas_mesa.h"

#include <QString>
#include <QVariant>

namespace tpv {

namespace db {
class Connection;
class Recordset;
} // namespace db

// What parked tickets (Aparcados) and parked orders (AparcadosPedidos)
// share: both keep an open table's lines under a parking number.

// A yes/no column that is set (Null reads as no).
bool VerdadAparcado(const db::Recordset &rs, const QString &campo);
// A text column trimmed; "0" when Null or empty.
QString TextoOCeroAparcado(const db::Recordset &rs, const QString &campo);
// A date column as a date; Null for no valid date.
QVariant FechaAparcado(const QVariant &v);

// Parking takes its number in turn with the other tills: on the server a
// lock of the transaction under `clave` (one key per kind of parking); the
// desktop file is locked for writing from the transaction's begin.
void TurnoAparcado(db::Connection &c, int clave);

// The table's document number and customer as parking copies them onto
// every parked line ("0" when none).
struct CabeceraMesaAparcada {
    QString Norden = QStringLiteral("0");
    QString Cliente = QStringLiteral("0");
};
CabeceraMesaAparcada LeeCabeceraMesaAparcada(db::Connection &c, const QString &mesa);

// The current parked row as a new line of `mesa` at till `caja`: its own
// values, kitchen and printed flags and stored date and time. With
// `lugarCero` an empty preparation place becomes "0".
LineaMesaNueva LineaDesdeAparcado(const db::Recordset &rs, const QString &mesa, const QString &caja, bool lugarCero);

} // namespace tpv
