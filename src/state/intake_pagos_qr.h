#pragma once

namespace tpv {

class App;

// Starts the QR payment intake, the background window of the sales layer
// that takes in the QR payment program's result files: a service (core/
// servicios.h) the sales layer registers, so that the start-up brings it
// up before the login without depending on that layer.
class IntakePagosQr
{
public:
    virtual ~IntakePagosQr() = default;
    // Loads the intake once; it stays until the program ends.
    virtual void Muestra(App &) = 0;
};

} // namespace tpv
