#pragma once

class QWidget;

namespace tpv {

class App;

// Makes the sales screen, for the login to open when it lets somebody in:
// a service (core/servicios.h) the sales layer registers at start-up, so
// the login reaches the screen without depending on it.
class AperturaPantallaVentas
{
public:
    virtual ~AperturaPantallaVentas() = default;
    // A new sales screen, without a parent, not shown yet.
    virtual QWidget *CreaPantallaVentas(App &) = 0;
};

} // namespace tpv
