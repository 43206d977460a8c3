#pragma once

#include "closing/impresion_x.h"
#include "printing/bloques_recibo.h"

#include <QString>

namespace tpv {

class App;

// What every route of the printed X report reads: the till, the report's
// figures and the count taken on the screen.
struct BloquesX : BloquesRecibo {
    App &app;
    const ModeloX &m;
    const ConteoPantallaX &c;

    BloquesX(App &a, const ModeloX &modelo, const ConteoPantallaX &conteo) : app(a), m(modelo), c(conteo) {}

    // An amount with two decimals, as the till prints amounts.
    QString T(double x) const;
};

} // namespace tpv
