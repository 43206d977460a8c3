/*
 * Tests the Dallas setting first, so without it the typed sequence is neither examined nor
 * emptied.
 */
#include "access/llave_dallas.h"

#include "access/boton_operador.h"
#include "core/app.h"
#include "core/sistema.h"
#include "state/ajustes_dispositivos.h"

namespace tpv {

bool GuardaLlaveDallas(App &app)
{
    if (!app.state<AjustesDispositivos>().LlaveDallas)
        return false;
    QString &secuencia = app.state<SecuenciaTeclado>().SecuenciaTeclas;
    if (!EsSecuenciaSalida(app, secuencia))
        return false;
    // Through the reference this empties the shared sequence, before the action runs.
    secuencia.clear();
    CmdOperador_click(app);
    return true;
}

} // namespace tpv
