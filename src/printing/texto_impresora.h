#pragma once

#include <QString>

namespace tpv {

// Text fit for a printer or a display. Control characters (U+0000 to
// U+001F and DEL), which a printer takes as commands (ESC, GS, FS, DLE ...),
// never reach it: a line break or tab becomes a space, so that the words
// stay apart on the one line the text was given; any other is left out.
QString TextoImprimible(const QString &texto);

// Spanish letters for the printers and displays, which use the PC437 table:
// Ñ 165, ñ 164, á/Á 160, é/É 130, í/Í 161, ó/Ó 162, ú/Ú 163, º 248 (capital
// vowels take the small vowel's byte), and ü 129, Ü 154, ç 135, Ç 128,
// ¿ 168, ª 166. Every other character passes as it is; "¡" too, because its
// Windows byte is the byte of í: converting a converted text again must not
// turn í into another sign. Control characters go as TextoImprimible says.
// A text that is then blank, or exactly the separator of 40 asterisks, comes
// back as it is. The result holds one character per
// byte (U+0000..U+00FF for the bytes the device gets).
QString ConvierteAcentos(const QString &texto);

} // namespace tpv
