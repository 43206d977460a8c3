#pragma once

#include <QString>

namespace tpv {

class App;

// The card terminal's settings file "Spire.ini" in the program folder, a
// profile file ("[PAYMENTS]", then "KEY=value" lines) that the installer
// edits by hand. Keys and their defaults: IP "127.0.0.1", PUERTO "8888",
// CODIGO_LECTOR "58317690", TCOD "", NOMBRE_LOCAL "PAYTEF", POBLACION
// "28223 MADRID".

// The section of the card settings.
inline constexpr const char *kSeccionTarjeta = "PAYMENTS";

// The key's value in the section (sections and keys without regard to case),
// at most 255 characters; the default when the file, section or key is
// missing.
QString LeeValorIni(const QString &ruta, const QString &seccion, const QString &clave, const QString &defecto);
// Writes the key into the section, creating the file and the section when
// missing; false when the file cannot be written.
bool GrabaValorIni(const QString &ruta, const QString &seccion, const QString &clave, const QString &valor);

// Fills the request list of the card terminal from "Spire.ini": entries 0,
// 1, 3, 6, 7 and 8; the others are emptied. A missing file is written with
// the defaults (its TCOD empty), and this run uses the terminal code
// "QRT47". Run when the sales screen starts, while card payments are on.
void CargaAjustesTarjeta(App &app);

} // namespace tpv
