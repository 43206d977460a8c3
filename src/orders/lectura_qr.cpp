/*
 * Decodes a QR code from a picture with the ZBar library, in three steps: grey pixels are packed
 * into a buffer, scanned for QR codes only, and the first result is copied out as text.
 */
#include "orders/lectura_qr.h"

#include <QByteArray>

#include <cstring>
#include <memory>

#include <zbar.h>

namespace tpv {

std::optional<QString> LeeQr(const QImage &imagen)
{
    using namespace zbar;  // its C interface, declared in the namespace under C++
    if (imagen.isNull())
        return std::nullopt;
    const QImage gris = imagen.convertToFormat(QImage::Format_Grayscale8);
    const int ancho = gris.width();
    const int alto = gris.height();
    // The scanner wants the rows packed, without the padding QImage keeps.
    QByteArray pixeles(qsizetype(ancho) * alto, Qt::Uninitialized);
    // QImage aligns rows on 4 bytes: a picture 101 wide uses 104 for each row, and only the first
    // 101 are copied.
    for (int y = 0; y < alto; ++y)
        std::memcpy(pixeles.data() + qsizetype(y) * ancho, gris.constScanLine(y), size_t(ancho));

    const std::unique_ptr<zbar_image_scanner_t, decltype(&zbar_image_scanner_destroy)> lector(
        zbar_image_scanner_create(), &zbar_image_scanner_destroy);
    const std::unique_ptr<zbar_image_t, decltype(&zbar_image_destroy)> dibujo(zbar_image_create(),
                                                                              &zbar_image_destroy);
    if (!lector || !dibujo)
        return std::nullopt;
    // Order matters: this switches every code type off, and the next call switches QR back on.
    zbar_image_scanner_set_config(lector.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(lector.get(), ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    // The bytes as they were encoded; our codes are UTF-8.
    zbar_image_scanner_set_config(lector.get(), ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);
    zbar_image_set_format(dibujo.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(dibujo.get(), unsigned(ancho), unsigned(alto));
    // Without a cleanup handler ZBar does not free the buffer. `pixeles` keeps owning it and,
    // being declared earlier, outlives `dibujo`.
    zbar_image_set_data(dibujo.get(), pixeles.constData(), unsigned(pixeles.size()), nullptr);
    // Zero means no code was found, a negative value that the scan failed.
    if (zbar_scan_image(lector.get(), dibujo.get()) <= 0)
        return std::nullopt;
    const zbar_symbol_t *simbolo = zbar_image_first_symbol(dibujo.get());
    if (!simbolo)
        return std::nullopt;
    // The length is passed because binary data may hold zero bytes. The text is copied before
    // `dibujo` releases the symbol.
    return QString::fromUtf8(zbar_symbol_get_data(simbolo), int(zbar_symbol_get_data_length(simbolo)));
}

} // namespace tpv
