#pragma once

#include "core/totales_documento.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/panel_articulos.h"
#include "ui/touch_button.h"

#include <QLabel>

namespace tpv::test {

// The first two articles of the sales screen's panel pressed onto the open
// table; the total the screen then shows is returned.
inline Centimos PulsaDosArticulos(FrmVentasTactilSuper &screen)
{
    screen.panelArticulos->BtArticulo[0]->click();
    screen.panelArticulos->BtArticulo[1]->click();
    return ACentimos(screen.LblTotal->text());
}

} // namespace tpv::test
