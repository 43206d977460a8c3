/*
 * Checks the stored start code against the catalogue: "_2" is kept while HayZonas is true and
 * becomes "X" once it is false.
 */
#include "orders/plano_mesas.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "state/catalogo_mesas.h"

namespace tpv {

QString LugarInicialPlano(App &app)
{
    const QString lugar = kAjusteLugarServicio.lee(app);
    const bool esZona = lugar.startsWith(u'_');
    if (lugar.isEmpty() || esZona != app.state<CatalogoMesas>().HayZonas)
        return QStringLiteral("X");
    return lugar;
}

} // namespace tpv
