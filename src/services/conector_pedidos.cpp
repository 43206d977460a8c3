/*
 * Tells whether an order connector is installed by looking for its folders; a plain file of that
 * name does not count.
 */
#include "services/conector_pedidos.h"

#include "core/app.h"

#include <QFileInfo>

namespace tpv {

bool HayConectorPedidos(App &app)
{
    const auto esCarpeta = [&app](const char *nombre) {
        return QFileInfo(app.folder().file(QLatin1String(nombre))).isDir();
    };
    return esCarpeta("ConectorDadiva/input") || esCarpeta("ConectorWooCommerce");
}

} // namespace tpv
