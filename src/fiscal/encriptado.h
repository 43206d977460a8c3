#pragma once

#include <QString>
#include <stdexcept>

namespace tpv {

class App;

// The program's own reversible scrambler for short texts kept in the
// database. Each character's single-byte code (Windows-1252) is combined by
// exclusive or with the key character of its position (the key repeated) and
// written as two upper-case hexadecimal digits; an eight-digit check value,
// the sum of the plain codes, follows. Unscrambling with another key or
// damaged data gives the empty text. It keeps values from standing in the
// tables as plain text; it is no protection against anyone holding the key.

// The keys, settings of the installation (section Instalacion of the
// machine settings): data already stored must be read with the key that
// scrambled it.
struct ClavesEncriptado {
    QString ClaveDatosCertificado;  // issuer data of certified invoicing
    QString ClavePublicidad;        // support-contact lines of the start screen
};
// Read once from the machine settings ClaveDatosCertificado and
// ClavePublicidad, with the program's historical values as defaults.
const ClavesEncriptado &DameClavesEncriptado(App &app);

// A scrambler failure: an empty key, or a text whose codes add up past 32767.
class ErrorEncriptado : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Pairs and check value; throws ErrorEncriptado.
QString EncriptaTexto(const QString &texto, const QString &clave);
// The plain text, or empty for anything that does not unscramble and check.
QString DesencriptaTexto(const QString &texto, const QString &clave);
// The text's check value, 8 digits; throws ErrorEncriptado past 32767.
QString CalculaControlTexto(const QString &texto);
// Left-padded with '0' to 8 characters.
QString RellenaCerosControl(const QString &texto);
// The sum of the text's codes equals the number in `control`; throws
// ErrorEncriptado when `control` is no number or the sum is past 32767.
bool CompruebaControlTexto(const QString &texto, const QString &control);

} // namespace tpv
