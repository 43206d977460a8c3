#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;

// Documents handed to a payment device today, in memory.
// Reached through app.state<TarjetasTratadas>().
struct TarjetasTratadas {
    QStringList Documentos;
};

// The card send folder of the pinpad program: the local setting TARJETA_RUTA,
// else the program folder's "Tarjetas/t_envio".
QString RutaEnvioTarjetas(App &app);

// Records a document as handed to a payment device: the code is normalised
// in place (its first two characters and the rest padded to 13 digits),
// added to the in-memory list and appended to today's
// "log_tarjetas_tratadas_DDMMYYYY.dat" in the program folder. An empty code
// is left alone.
void AnotaTarjetaTratada(App &app, QString &documento);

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
