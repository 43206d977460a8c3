#pragma once

#include <QImage>
#include <QString>

namespace tpv {

// The QR code of the text (UTF-8), black modules on white with a quiet
// zone of four modules, `modulo` pixels each. A null image when the text
// cannot be encoded.
QImage ImagenQr(const QString &texto, int modulo = 8);

} // namespace tpv
