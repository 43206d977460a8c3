#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace tpv {

class App;

// One print modifier: the text a document can be printed under as one
// summary line (table ModificadoresImpresion).
struct ModificadorImpresion {
    int Codigo = 0;
    QString Descripcion;
};

// Every print modifier, in the order the database gives them. Database
// errors reach the caller as db::DbError.
QList<ModificadorImpresion> DameModificadoresImpresion(App &app);

// Adds a modifier with the next number (the highest + 1, or 1) and gives
// that number. When another till took the number at the same moment, the
// next free one is tried. Nothing when the numbers are used up (32,767).
std::optional<int> NuevoModificadorImpresion(App &app, const QString &descripcion);

} // namespace tpv
