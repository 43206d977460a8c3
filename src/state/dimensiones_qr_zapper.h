#pragma once

#include <QStringList>

namespace tpv {

// Where the QR payment picture and its logo are drawn on the page printer:
// column, row, width and height in centimetres, as texts. The QR payment
// intake reads them from "DimensionesQr.dat" of the program folder.
// Reached through app.state<DimensionesQrZapper>().
struct DimensionesQrZapper {
    QStringList PosicionQr{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("3")};
    QStringList PosicionLogoZapper{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("4"),
                                      QStringLiteral("7")};
};

} // namespace tpv
