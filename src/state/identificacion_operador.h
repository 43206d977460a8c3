#pragma once

#include <QString>

namespace tpv {

// Who was identified last and how long the sales screen has been idle.
// Reached through app.state<EstadoIdentificacionOperador>().
struct EstadoIdentificacionOperador {
    // Idle ticks of the sales screen; the operator prompts reset it to 0.
    int TicksInactividad = 0;
    // The operator prompt is opened from the orders screens.
    bool OperadorDesdePedidos = false;
    // The operator of the last identification.
    QString CodigoOperadorIdentificado;
    QString NombreOperadorIdentificado;
    QString FotoOperadorIdentificado;
    // Wristband identification was switched off at this till: the picture
    // picker takes operators without a code until the next start.
    bool IdentificacionDesactivada = false;
    // The picture picker was once left waiting long enough for the scale's
    // port to be worth opening again at every later choice of the run.
    bool EsperaLarga = false;
    // The product's line the picture picker showed last: a later opening
    // goes on from it.
    int IndiceLineaPubli = 0;
};

} // namespace tpv
