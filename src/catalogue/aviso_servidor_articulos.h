#pragma once

namespace tpv {

class App;

// What saving an article asks of the folders above the catalogue: the
// central print and web server program of the tills is told to restart, so
// that it serves the article as saved. A service (core/servicios.h)
// registered at start-up.
class AvisoServidorArticulos
{
public:
    virtual ~AvisoServidorArticulos() = default;
    // Never throws: a request that cannot be left is logged.
    virtual void ArticuloGrabado(App &) = 0;
};

} // namespace tpv
