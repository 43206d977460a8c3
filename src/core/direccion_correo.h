#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

// The one check of an e-mail address, wherever one is typed or used: one
// "@" with a name before it and a domain after it that holds a dot (not at
// either end, never two together); no blank, line break, control
// character, comma, semicolon, "#" or angle bracket anywhere, so an address
// can never carry a second address, command or header. Empty when the
// address (blanks around it dropped) is good; otherwise why not, in
// Spanish, naming the address.
QString ErrorDireccionCorreo(const QString &direccion);

// The address as typed without the blanks around it; a line break stays,
// so that the check above still sees it.
QString SinBlancosCorreo(const QString &direccion);

// The addresses of a typed list separated by ";" (blanks around each, and
// empty pieces, dropped), each checked as above. Empty, with the first
// refusal in `error`, when one is not an address; an empty text gives an
// empty list and no error.
QStringList LeeDireccionesCorreo(const QString &texto, QString *error = nullptr);

} // namespace tpv
