#pragma once

namespace tpv {

class App;

// Puts the real message screens (FrmMensaje, FrmMensajeTiempo) behind the
// core message API of this application object.
void InstalaPantallasMensaje(App &app);

} // namespace tpv
