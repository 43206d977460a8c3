#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

// Text fit for a printer or a display. Control characters (U+0000 to
// U+001F and DEL), which a printer takes as commands (ESC, GS, FS, DLE ...),
// never reach it: a line break or tab becomes a space, so that the words
// stay apart on the one line the text was given; any other is left out.
QString TextoImprimible(const QString &texto);

// Spanish letters for the printers and displays, in the table every raw job
// selects first (escpos::kBodyPage, PC858): Ñ 165, ñ 164, á 160, é 130,
// í 161, ó 162, ú 163, Á 181, É 144, Í 214, Ó 224, Ú 233, ü 129, Ü 154,
// ç 135, Ç 128, ¿ 168, º 167, ª 166, € 213, each held as
// escpos::byteInText, so that converting a converted text again changes
// nothing. Every other character passes as it is; "¡" too (its Windows
// byte is the byte of í). Control characters go as TextoImprimible says.
// A text that is then blank, or exactly the separator of 40 asterisks, comes
// back as it is. The result holds one character per byte the device gets,
// written by escpos::ansi.
QString ConvierteAcentos(const QString &texto);

// A description in rows for a fixed-width printout: the first of at most
// `primero` characters, the others of at most `resto`, broken at the last
// blank that fits, else cut where the room ends; trimmed; nothing of
// the text is dropped (its end is often what tells two articles apart, "1ª").
QStringList PartesTexto(const QString &texto, int primero, int resto);

// The same letters for a customer display, which keeps the PC437 table:
// Ñ 165, ñ 164, á/Á 160, é/É 130, í/Í 161, ó/Ó 162, ú/Ú 163 (the table has
// no capitals with accents but É), º 167, ü 129, Ü 154, ç 135, Ç 128,
// ¿ 168, ª 166; one character per byte (U+0000..U+00FF). Blank text, or
// the separator of 40 asterisks, comes back as it is.
QString TextoVisor(const QString &texto);

} // namespace tpv
