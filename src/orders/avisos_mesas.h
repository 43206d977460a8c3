#pragma once

#include <QList>
#include <QString>

namespace tpv {

class App;

// An open table whose time is set, with its times as stored.
struct MesaPorAvisar {
    QString nMesa;
    QString Hora;
    QString HoraFin;
};
// The open tables whose time is set and not yet reported, by end time.
// Throws db::DbError.
QList<MesaPorAvisar> DameMesasPorAvisar(App &app);
// Marks the table's time as reported, so it is not listed again. Throws
// db::DbError.
void MarcaMesaAvisada(App &app, const QString &mesa);

} // namespace tpv
