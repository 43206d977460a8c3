#pragma once

namespace tpv {

class App;

// The operator key CmdOperador of the sales screen: it asks for the
// operator, shows the operator's photo and name, switches or reopens the
// current table for that operator and stores the operator on the table.
// A service (core/servicios.h) the sales layer registers at start-up.
class BotonOperador
{
public:
    virtual ~BotonOperador() = default;
    virtual void Accion(App &) = 0;
};

} // namespace tpv
