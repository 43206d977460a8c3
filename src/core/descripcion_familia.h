#pragma once

#include <QString>

namespace tpv {

class App;

// MaestroFamilia.Descripcion of the family code (command NombreFamilia);
// "Familia No Codificada" when there is no such family, its name is empty
// (null) or it cannot be read.
QString DameDescripcionFamilia(App &app, const QString &codigo);
// The same name, empty when there is no such family or its name is null.
QString NombreFamiliaCodigo(App &app, const QString &codigo);

} // namespace tpv
