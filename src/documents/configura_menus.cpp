#include "documents/configura_menus.h"

#include "catalogue/frm_configura_menu.h"
#include "core/app.h"
#include "core/errores.h"
#include "services/peticiones_servidor.h"

namespace tpv {

void AbreConfiguraMenus(App &app, QWidget *parent)
{
    {
        FrmConfiguraMenu pantalla(app, parent);
        pantalla.CargaImpresorasMenu();
        app.dialogs().show(pantalla);
    }
    // The server program serves the set menus to the tablets: it reads
    // them again.
    IntentaPaso(app, QStringLiteral("ReiniciaServidor "), [&] { ReiniciaServidor(app); });
}

} // namespace tpv
