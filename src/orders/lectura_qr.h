#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace tpv {

// Reads QR codes from pictures on this computer (no outside service): the
// first QR code found, its bytes taken as UTF-8. Nothing when the picture is
// null or holds no readable code.
std::optional<QString> LeeQr(const QImage &imagen);

} // namespace tpv
