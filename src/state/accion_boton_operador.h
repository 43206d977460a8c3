#pragma once

#include <QString>

namespace tpv {

class App;

// The operator key CmdOperador of the sales screen: it asks for the
// operator, shows the operator's photo and name, switches or reopens the
// current table for that operator and stores the operator on the table.
// Every change of operator runs the three steps in order, whoever asks
// for it (the key, the key reader, the idle timer, the session opening).
// A service (core/servicios.h) the sales layer registers at start-up.
class BotonOperador
{
public:
    virtual ~BotonOperador() = default;
    // Before the prompt: the table's unsent lines go to the kitchen under
    // the operator who took them.
    virtual void EnvioAutococina(App &) = 0;
    virtual void Accion(App &) = 0;
    // After it: at the counter table with per-operator parking, the previous
    // operator's ticket is parked and the new operator's brought back.
    virtual void ParkingPorOperador(App &, const QString &anterior) = 0;
};

} // namespace tpv
