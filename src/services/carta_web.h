#pragma once

namespace tpv {

class App;

// With `html` true: the folder "web/html" exists in the program folder (the
// central print server and its web server are installed); with `html`
// false: its picture folder "web/html/imagenes_palvo" exists.
bool ExisteCarpetaWeb(App &app, bool html);

// The web-menu folders "cartaweb/web" and "cartaweb/servidor" exist in the
// program folder; logs "Tengo carta web", or ".No Tengo carta web" without
// the first and "No Tengo carta web" without the second.
bool TengoCartaWeb(App &app);

} // namespace tpv
