#pragma once

#include <QList>
#include <QString>
#include <QTime>

namespace tpv {

class App;

// A time window of the quick-products panel (table rapidoshorario): the
// articles whose mostrarcontarifa is Codigo are offered from HoraIni to
// HoraFin; a start later than the end runs across midnight.
struct FranjaRapidos {
    QTime HoraIni;
    QTime HoraFin;
    QString Codigo;
};

// The catalogue lists the start-up load fills for the rest of the run.
// Reached through app.state<CatalogoInicio>().
struct CatalogoInicio {
    // From index 1; index 0 is never a window.
    QList<FranjaRapidos> FranjasRapidos{FranjaRapidos{}};
};

// Start-up load of the families and the article cache (CatalogoArticulos):
// each step that fails shows the notice "Error en cargar articulos. " with
// the error and the load goes on with the next step.
void CargaFamiliasArticulos(App &app);

// Rebuilds FranjasRapidos from rapidoshorario: times to the minute, a null
// start 00:00, a null end 23:59, a row without code an empty window; an
// empty table gives the whole-day window "T". Throws db::DbError when the
// table cannot be read; the windows read before the failure stay.
void CargaRapidosHorario(App &app);

} // namespace tpv
