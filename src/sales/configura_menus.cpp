/*
 * Calls CargaImpresorasMenu on the menu configuration screen before the app's dialogs show it.
 */
#include "sales/configura_menus.h"

#include "catalogue/frm_configura_menu.h"
#include "core/app.h"

namespace tpv {

void AbreConfiguraMenus(App &app, QWidget *parent)
{
    FrmConfiguraMenu pantalla(app, parent);
    pantalla.CargaImpresorasMenu();
    app.dialogs().show(pantalla);
}

} // namespace tpv
