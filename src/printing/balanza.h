#pragma once

#include <QString>

namespace tpv {

class App;

// State of the scale worked through its companion program, which reads
// and writes the machine settings (section ValoresDefecto).
// Reached through app.state<EstadoBalanza>().
struct EstadoBalanza {
    // Unit price typed for the article being weighed, for the scale program.
    QString PrecioBalanza;
    // Time the scale program gets to answer a new price, in ms.
    int EsperaPrecioMs = 300;
};

// Hands the unit price to the scale program (PRECIO_BALANZA), waits for it,
// and reads the weight (PESO_BALANZA) and the scale state (ESTADO_BALANZA);
// while the numeric keypad is the screen in use its weight display shows the
// weight, disabled while the scale says "NO ESTABLE". With BalanzaTipo "6"
// only the weight is read (LeePesoBalanzaSoloRegistro). Failures are logged.
void LeePesoBalanzaRegistro(App &app, const QString &precio);
// Reads the weight the scale program left (PESO_BALANZA), writing no price;
// the keypad in use shows it.
void LeePesoBalanzaSoloRegistro(App &app);

} // namespace tpv
