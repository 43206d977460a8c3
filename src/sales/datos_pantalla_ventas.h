#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace tpv {

class App;

// What the sales screen reads for its labels and its start. Each runs its
// named command on the main connection; errors reach the caller.

// The reservations still waiting for the staff: today's from `ahora` on,
// and those of the coming hour (two reads, so the label can show the first
// when the second fails).
int CuentaReservasHoy(App &app, const QDateTime &ahora);
int CuentaReservasProximaHora(App &app, const QDateTime &ahora);

// The date of the latest sale as stored; null when there is none.
QVariant FechaUltimaVenta(App &app);

// An operator's name and picture path; none when the code is unknown.
struct OperadorPantalla {
    QString Nombre;
    QString Foto;
};
std::optional<OperadorPantalla> LeeOperadorPantalla(App &app, const QString &codigo);

// The description of a hotel transfer service; none when the code is unknown.
std::optional<QString> DescripcionServicioHotel(App &app, const QString &codigo);

// The code of the first operator; empty when there is none.
QString CodigoPrimerOperador(App &app);

} // namespace tpv
