#pragma once

#include "core/totales_documento.h"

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
// the last picture ("qr/qr/qr.bmp" under the program folder) and a request
// of an earlier exchange ("qr/doc.qr"), writes the request "qr/qr/doc.qr"
// (the premises' code CODIGO_QR_LOCAL, the document code, the amount in
// cents, the table as "<number>-<description> en <place>", the operator's
// name and the picture size CODIGO_QR_DIMENSION, joined by "#"), and waits
// for the new picture. Returns the picture
// made for this document, or empty (no companion program, no picture in
// time, a failure: logged with "Generar datos Fichero qr"), so a picture
// left by another document is never printed.
QString generaDAtosFicheroQr(App &app, const QString &codigoDocumento, Centimos importe, const QString &mesa,
                             const QString &operador);
// An amount in euros is refused: it would be taken for cents.
QString generaDAtosFicheroQr(App &app, const QString &codigoDocumento, double importe, const QString &mesa,
                             const QString &operador) = delete;

} // namespace tpv
