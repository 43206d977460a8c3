#pragma once

#include <QString>

namespace tpv {

class App;

// Upkeep of the group rights table GrupoTablas (Connection1): creates it
// when it cannot be read, and when it has no rows fills it with one row per
// permission group (Grupos) and operation key (claves): the key granted, no
// password asked, the key's value as its Clave. A failing row insert is
// passed over; a failure to test or create the table throws db::DbError.
void ActualizaGrupoTablas(App &app);

// True when GrupoTablas holds at least one row. Throws db::DbError.
bool HayFilasGrupoTablas(App &app);

// Adds one row to GrupoTablas; the description is stored with its first
// letter in upper case and the rest in lower case. Throws db::DbError.
void AgregaFilaGrupoTablas(App &app, const QString &grupo, const QString &clave, const QString &valor,
                           bool permitido, bool obligaMeterClave, const QString &descripcion);

// Fills GrupoTablas for every group and every key of claves.
void LlenaGrupoTablas(App &app);

} // namespace tpv
