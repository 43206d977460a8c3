#pragma once

#include "core/totales_documento.h"

#include <QString>

namespace tpv {

class App;

// The receipt QR made by the QR companion program.
// Reached through app.state<EstadoQrRecibo>().
struct EstadoQrRecibo {
    // How long a document waits for its picture.
    int EsperaQrMs = 8000;
};

// Creates or replaces the file `ruta` with `texto` as its only line, ended
// by CR LF in the system's single-byte code page, written whole. A failure
// is logged ("Fallo al genera fichero QR " and the error) and gives false.
bool EscribeFicheroQr(App &app, const QString &ruta, const QString &texto);

// A receipt QR request has a program to answer it: the program folder
// holds the folder "qr" and, on a till with certified invoicing (which makes
// that folder for its own QR picture), the QR program is installed
// (ProgramaQrInstalado). Every receipt QR request goes through it, so a
// print never waits for a picture no program will make.
bool PuedePedirseQrRecibo(App &app);

// Asks the QR companion program for the receipt QR of a document, when
// PuedePedirseQrRecibo (otherwise empty at once): removes
// the last picture ("qr/qr/qr.bmp" under the program folder) and a request
// of an earlier exchange ("qr/doc.qr"), writes the request "qr/qr/doc.qr"
// (the premises' code CODIGO_QR_LOCAL, the document code, the amount in
// cents, the table as "<number>-<description> en <place>", the operator's
// name and the picture size CODIGO_QR_DIMENSION, joined by "#", one line
// ended by CR LF in the system's single-byte code page), and waits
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
