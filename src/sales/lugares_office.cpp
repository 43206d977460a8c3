#include "sales/lugares_office.h"

#include "core/app.h"
#include "state/ajustes_terminal.h"

namespace tpv {

bool EstaEnListaLugares(App &app, const QString &lugar)
{
    const QString &excluidos = app.state<AjustesTerminal>().PuertoOfficeExcluidos;
    if (excluidos.isEmpty() || lugar == u"0")
        return false;
    return excluidos.contains(lugar.toUpper());
}

} // namespace tpv
