#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace tpv {

class App;

// A table as the table chooser lists it.
struct MesaSelector {
    QString nMesa;
    QString Descripcion;
    bool Abierta = false;
    bool Impreso = false;  // its bill has been printed
    QString Lugar{};
};

// The visible tables, by place, code and number. Throws db::DbError.
QList<MesaSelector> ListaMesasSelector(App &app);

// The table list window's places (never "000"), by name: code and name.
// Throws db::DbError.
QList<QPair<QString, QString>> LugaresSelector(App &app);
// Its tables: for "X" every table of a stored place, hidden ones too, by
// place, code and number; for a place its visible tables by code and number. Throws
// db::DbError.
QList<MesaSelector> MesasSelectorLugar(App &app, const QString &lugar);

} // namespace tpv
