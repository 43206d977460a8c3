#pragma once

#include <QString>

namespace tpv {

// One cell of a ticket line as text and print mode: the text trimmed and
// cut to the width, aligned (0 left, 1 centre, 2 right, other values give
// blanks) and padded to it; the mode the printer's ESC ! n command byte
// for size "1" (emphasised, 8), "2" (double height, 0x14) or "3"
// (underlined, 0x80), -1 for any other size: the cell goes on in the mode in
// force. Throws ErrorPrograma for a negative width.
struct CeldaColumna {
    QString texto;
    int modo = -1;
    bool operator==(const CeldaColumna &) const = default;
};

// `texto` keeps the trimmed and cut text, as FormateaColumna leaves it.
CeldaColumna CeldaFormateada(QString &texto, int alineacion, int ancho, const QString &tamano);

// The cell as printer text: a cell with a mode is wrapped in ESC ! n and
// closed by ESC ! 0 (the characters U+001B, U+0021 and U+0000..U+00FF).
QString TextoCeldaColumna(const CeldaColumna &celda);

} // namespace tpv
