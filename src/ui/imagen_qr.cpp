/*
 * Encodes text as a QR code and paints each dark module as a filled square on a white image.
 */
#include "ui/imagen_qr.h"

#include <QPainter>

#include <memory>

#include <qrencode.h>

namespace tpv {

QImage ImagenQr(const QString &texto, int modulo)
{
    const QByteArray datos = texto.toUtf8();
    std::unique_ptr<QRcode, decltype(&QRcode_free)> qr(
        QRcode_encodeData(int(datos.size()), reinterpret_cast<const unsigned char *>(datos.constData()), 0, QR_ECLEVEL_L),
        &QRcode_free);
    if (!qr || modulo < 1)
        return QImage();
    constexpr int kMargen = 4;
    // With a code of 21 modules and 8 pixels each, the side is (21 + 8) * 8 = 232 pixels.
    const int lado = (qr->width + 2 * kMargen) * modulo;
    QImage imagen(lado, lado, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    // Only the lowest bit of a data byte tells dark from light, hence the mask.
    for (int y = 0; y < qr->width; ++y)
        for (int x = 0; x < qr->width; ++x)
            if (qr->data[y * qr->width + x] & 1)
                p.fillRect((x + kMargen) * modulo, (y + kMargen) * modulo, modulo, modulo, Qt::black);
    return imagen;
}

} // namespace tpv
