#pragma once

namespace tpv {

class App;

// Fills ListaImpresorasRemotas from ImpresorasCocina of the local settings
// file (Connection2), in row order: the rows of the profile CocinaPerfil
// (every profile when none is fixed) of one set, the emergency printers when
// `modoOffline` and the table holds any, the normal ones otherwise. An
// empty printer takes the place code; the remote computer and its virtual port are
// kept only for a printer reached through a port of this till
// (ImpresionDirecta) with both given, "-" otherwise. Database errors reach
// the caller.
void CargaImpresorasCocina(App &app, bool modoOffline);
// CargaImpresorasCocina with the till's own mode (AjustesConexion::ModoOffline).
void CargaImpresorasRemotas(App &app);
// Makes `perfil` the till's kitchen printer profile (CocinaPerfil); when it
// changes the printers are loaded again, so that the list holds the
// printers of the profile in use.
void PonPerfilCocina(App &app, short perfil);
// True when the local table holds at least one emergency printer.
bool HayImpresorasEmergencia(App &app);

} // namespace tpv
