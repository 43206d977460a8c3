#pragma once

#include "state/catalogo_listas.h"
#include "startup/combinados.h"
#include "startup/rapidos_festivos.h"

#include <future>

namespace tpv {

class App;
class CacheArticulos;

// The catalogue loaders of the load sequence. They fill app.state<CatalogoInicio>()
// (startup/catalogo_listas.h) and the article cache CatalogoArticulos::RsArticulos.

// Loads ListaFamilias, runs CargaFamiliasCaja and opens RsArticulos (ordered
// by OrdenacionDtactil), with HayArticulosConLotes from its rows: at once,
// or, when LeeCacheArticulosAparte starts the read apart, as the first
// reader of the catalogue takes it in (Catalogo). Each step that fails, and each family field that
// cannot be read, shows the notice "Error en cargar articulos. " with the
// error and the load goes on with the next step. Throws FinPrograma (after
// its notice) when no family is linked to any till. The start form's
// progress bar is left as it was found.
void CargaFamiliasArticulos(App &app);

// Puts in RsArticulos the cache read apart (`aparte`), or, without it or
// when that read failed, the one LeeCacheArticulos reads now (a failure
// shown as CargaFamiliasArticulos shows it); then HayArticulosConLotes.
void TomaCacheArticulos(App &app, std::future<CacheArticulos> *aparte);

// Loads ListaFamiliasCaja. A failed statement or a null in any column other
// than TipoCalifica and Padre leaves the list with its empty slot 0 only,
// without a message. When no family is linked to any till it shows the
// important notice "No existen familias, el programa no puede arrancar."
// and throws FinPrograma.
void CargaFamiliasCaja(App &app);

} // namespace tpv
