#pragma once

#include <QString>

namespace tpv {

class App;

// MaestroFamilia.Descripcion of the family code (command NombreFamilia);
// "Familia No Codificada" when there is no such family. Database errors
// reach the caller as db::DbError.
QString DameDescripcionFamilia(App &app, const QString &codigo);

} // namespace tpv
