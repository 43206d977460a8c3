#pragma once

#include <QString>

#include <optional>

namespace tpv {

class App;

// State of the scale worked through its companion program, which reads
// and writes the machine settings (section ValoresDefecto).
// Reached through app.state<EstadoBalanza>().
struct EstadoBalanza {
    // Time the scale program gets to answer a new price, in ms.
    int EsperaPrecioMs = 300;
    // Where the scale's readers stand, written in their failure lines: the
    // step number of the serial routines and the step text last reached
    // (the registry readers leave the number as the last serial one left it).
    short PasoBalanza = 0;
    QString TextoPasoBalanza;
};

// The way from the scale to the numeric keypad's weight display: shows the
// weight while the keypad is the screen in use, and enables the display
// when `estable` holds a value (the scale's word on it). A service
// (core/servicios.h) the keypad's layer registers at start-up.
class PesoEnTeclado
{
public:
    virtual ~PesoEnTeclado() = default;
    virtual void MuestraPeso(App &, const QString &peso, std::optional<bool> estable) = 0;
};

} // namespace tpv
