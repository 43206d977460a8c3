#pragma once

namespace tpv {

class App;

// Rebuilds ListaRapidosHorario from rapidoshorario: times to the minute, a
// null start 00:00, a null end 23:59, a row without code an empty window; an
// empty table gives the whole-day window "T" from 00:00 to 23:59. Throws
// db::DbError when the table or a time cannot be read; the list is then
// sized to the table and keeps the windows read before the failure.
void CargaRapidosHorario(App &app);

// Rebuilds ListaFestivos from festivos as "dd/mm/yyyy" texts. An empty table
// gives the placeholder "1/1/1973" in slot 1; any failure (also a null
// date) gives "" there instead, silently: no day is then a holiday.
void CargaFestivos(App &app);

} // namespace tpv
