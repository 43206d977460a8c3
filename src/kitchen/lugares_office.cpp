#include "kitchen/lugares_office.h"

#include "core/app.h"
#include "state/ajustes_cocina.h"

namespace tpv {

bool EstaEnListaLugares(App &app, const QString &lugar)
{
    const QString &excluidos = app.state<AjustesCocina>().PuertoOfficeExcluidos;
    if (excluidos.isEmpty() || lugar == u"0")
        return false;
    return excluidos.contains(lugar.toUpper());
}

} // namespace tpv
