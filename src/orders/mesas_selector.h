#pragma once

#include <QList>
#include <QString>

namespace tpv {

class App;

// A table as the table chooser lists it.
struct MesaSelector {
    QString nMesa;
    QString Descripcion;
    bool Abierta = false;
    bool Impreso = false;  // its bill has been printed
};

// The visible tables, by place, code and number. Throws db::DbError.
QList<MesaSelector> ListaMesasSelector(App &app);

} // namespace tpv
