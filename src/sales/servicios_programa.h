#pragma once

namespace tpv {

class App;

// Registers every service of the program (core/servicios.h), each by the
// folder that implements it: the program's wiring, run once before the
// start-up sequence.
void RegistraServiciosPrograma(App &app);

// Names the services declared in the subsystem folders (EsperaServicio),
// so that the start-up requires them; the wiring above runs it first.
void EsperaServiciosCarpetas(App &app);

// Registers the sale's procedures the kitchen calls (AccionesVentaCocina).
void RegistraAccionesVentaCocina(App &app);

} // namespace tpv
