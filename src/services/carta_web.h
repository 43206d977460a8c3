#pragma once

namespace tpv {

class App;

// With `html` true: the folder "web/html" exists in the program folder (the
// central print server and its web server are installed). False otherwise.
bool ExisteCarpetaWeb(App &app, bool html);

// The web-menu folders "cartaweb/web" and "cartaweb/servidor" exist in the
// program folder; logs "Tengo carta web" or "No Tengo carta web".
bool TengoCartaWeb(App &app);

} // namespace tpv
