#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tpv {

// The QR code service of the QR dialog: QR pictures made on this computer
// from the code's matrix, and QR codes read on this computer (the first
// code found, its bytes taken as UTF-8) from a picture, the bytes of a
// picture file, a picture file, or a picture at a web address. No outside
// QR service is asked: the tables' addresses and the texts read never
// leave the till, and the dialog works without the internet.
//
// A web address is fetched over HTTP or HTTPS only, with time limits (no
// answer within `EsperaConexionMs`, or the whole picture not within
// `EsperaTotalMs`, is a failure), redirects not followed and at most
// `TamanoMaximo` bytes taken; any status but 200 is a failure. Every Decode
// answers true with the text in `salida`, or false leaving `salida` empty,
// and never throws.
class ClsQrCode
{
public:
    int EsperaConexionMs = 5000;
    int EsperaTotalMs = 15000;
    qint64 TamanoMaximo = 10 * 1024 * 1024;

    // The code of the text in whole modules as large as fit `ancho` x `alto`
    // pixels (one pixel a module at the least), black on white with its
    // quiet zone. Null when the text does not fit a code.
    QImage GetPictureQrCode(const QString &texto, int ancho, int alto) const;

    bool DecodeFromStream(const QByteArray &bytes, QString &salida) const;
    bool DecodeFromPicture(const QImage &imagen, QString &salida) const;
    bool DecodeFromFile(const QString &ruta, QString &salida) const;
    // `motivo`, when given, says why a fetch failed.
    bool DecodeFromUrl(const QString &direccion, QString &salida, QString *motivo = nullptr) const;
};

} // namespace tpv
