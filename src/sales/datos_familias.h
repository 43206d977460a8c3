#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tpv {

class App;

// A family as the family panel reads it; texts as stored.
struct FilaFamiliaPanel {
    QString Codigo;
    QString Descripcion;
    QString DTactil;
    QString Dibujo;
    QString Color;
    QString ColorTexto;
};

// Every family of the till's family list (FamiliaCaja), by touch name and
// description. Errors reach the caller.
QList<FilaFamiliaPanel> FamiliasDeLaCaja(App &app);

// The family when it exists and is sold (Codigo, Descripcion and DTactil
// filled); none otherwise. Errors reach the caller.
std::optional<FilaFamiliaPanel> FamiliaVendible(App &app, const QString &codigo);

} // namespace tpv
