#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace tpv {

class App;

// One operator as the selection screen lists him.
struct FilaOperadorSeleccion {
    QString Codigo;
    QString Nombre;  // empty when the column is null
    bool Activo = false;
};

// The operators of Operadores by name (nameless ones first), every one or
// only the active ones. A database failure throws db::DbError.
QVector<FilaOperadorSeleccion> LeeOperadoresSeleccion(App &app, bool soloActivos);

// Makes each of these operators active, in one transaction; the others keep
// their Activo as it is. A database failure throws db::DbError and changes
// nothing.
void ActivaOperadores(App &app, const QStringList &codigos);

} // namespace tpv
