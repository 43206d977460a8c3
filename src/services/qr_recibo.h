#pragma once

#include <QString>

namespace tpv {

class App;

// The receipt QR made by the QR companion program, which is installed when
// the program folder holds its folder "qr".
// Reached through app.state<EstadoQrRecibo>().
struct EstadoQrRecibo {
    // How long a document waits for its picture.
    int EsperaQrMs = 8000;
};

// Asks the QR companion program for the receipt QR of a document: removes
// the last picture ("qr/qr/qr.bmp" under the program folder), writes the
// data file "qr/doc.qr" (document code, amount x 100, table and operator
// name, joined by "#"), and waits for the new picture. Returns the picture
// made for this document, or empty (no companion program, no picture in
// time, a failure: logged with "Generar datos Fichero qr"), so a picture
// left by another document is never printed.
QString generaDAtosFicheroQr(App &app, const QString &codigoDocumento, double importe, const QString &mesa,
                             const QString &operador);

} // namespace tpv
