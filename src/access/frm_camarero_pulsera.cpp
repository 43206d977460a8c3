#include "access/frm_camarero_pulsera.h"

#include "core/app.h"
#include "core/puntero_raton.h"
#include "state/interruptores_inicio.h"
#include "state/parametros_cocina.h"

#include <QTimer>

namespace tpv {

FrmCamareroPulsera::FrmCamareroPulsera(App &app, QWidget *parent) : FrmCamareroHuella(app, parent, false)
{
    setObjectName(QStringLiteral("FrmCamareroPulsera"));
    PonPunteroNormal();
    // The notice strips follow online orders and the web menu: without
    // either the screen does not look for them.
    const auto &inicio = app.state<InterruptoresInicio>();
    if (!app.state<ParametrosCocina>().ModoPedidos && !inicio.ConCartaVirtualCompleta && !inicio.ConCartaVirtual)
        TmrPedido->stop();
}

} // namespace tpv
