#pragma once

#include <QString>
#include <QStringList>

#include "payment/tarjetas_tratadas.h"

namespace tpv {

class App;


// The card send folder of the pinpad program: the local setting TARJETA_RUTA,
// else the program folder's "Tarjetas/t_envio".
QString RutaEnvioTarjetas(App &app);

// Hands a card amount to the pinpad program: appends the amount in cents as
// one line to "<document>V.txt" in the card send folder (an amount of 0
// writes no file) and records the document as handed over. Nothing is done
// while card payments are off. False when the file could not be written.
bool EnviaImportePinpad(App &app, const QString &importe, const QString &documento);

// Lines taken by the web menu (operator "C") are still open in some table:
// the closings refuse to close meanwhile. Always false on the desktop
// database, whose open tables the web menu does not reach. Database errors
// reach the caller.
bool HayAvisosCartaAbiertos(App &app);

} // namespace tpv
