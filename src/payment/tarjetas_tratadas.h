#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;

// Documents handed to a payment device today, normalised.
// Reached through app.state<TarjetasTratadas>().
struct TarjetasTratadas {
    QStringList Documentos;
    QStringList SinImprimir;  // handed over with the payment's printing off
};

// The handled-payments log: the documents handed to a payment device today
// (the cash machine and the card pinpad alike), kept in memory and
// mirrored, one normalised code a CR LF line, in "log_tarjetas_tratadas_DDMMYYYY.dat"
// of the program folder so a restart on the same day finds them again.
//
// A normalised code is the first two characters (type and series) followed
// by the rest zero-padded to 13 digits; every procedure normalises the
// caller's variable in place.

// The next free position of the list (its size).
int DamePosicionLibreTratadas(App &app);
// Records a document; an empty code is ignored. A file that cannot be
// written is logged; the memory list still holds the document.
// `imprime` is the payment's print choice, kept with the document until its
// result comes back (memory only: after a restart the document prints).
void AnotaTarjetaTratada(App &app, QString &codigo, bool imprime = true);
// Whether the document was handed over with its payment to be printed.
bool ImprimeTarjetaTratada(App &app, QString &codigo);
// The document is listed (leading zeros of the number never decide).
bool EsTarjetaTratada(App &app, QString &codigo);
// Forgets every entry of the document and rewrites today's file.
void QuitaTarjetaTratada(App &app, QString &codigo);
// Rebuilds the list from today's file.
void CargaTarjetasTratadas(App &app);

// Normalised form of a document code.
QString NormalizaCodigoDocumento(const QString &codigo);
// Short form: first two characters and the number without leading zeros.
QString CodigoDocumentoCorto(const QString &codigo);
// Today's file.
QString RutaTarjetasTratadas(App &app);

} // namespace tpv
