#pragma once

#include "state/estado_balanza.h"

#include <QString>

namespace tpv {

class App;

// Hands the unit price to the scale program (PRECIO_BALANZA), waits for it,
// and reads the weight (PESO_BALANZA) and the scale state (ESTADO_BALANZA);
// while the numeric keypad is the screen in use its weight display shows the
// weight (EstadoBalanza::MuestraPeso); it and the sales screen's weight label
// (EstadoPantallaVentas::Label7Habilitado) are disabled while the scale says
// "NO ESTABLE". A missing weight reads "0". With BalanzaTipo "6"
// only the weight is read (LeePesoBalanzaSinPrecio). Failures are logged.
void LeePesoBalanzaRegistro(App &app, const QString &precio);
// Reads the weight the scale program left (PESO_BALANZA), writing no price;
// the keypad in use shows it.
void LeePesoBalanzaSinPrecio(App &app);

// A scale reader that failed, on the day log: " FALLO TIMER " + the error +
// " linea error " + the step number + " txt " + the step text last reached.
void RegistraFalloLecturaBalanza(App &app, const QString &error);

} // namespace tpv
