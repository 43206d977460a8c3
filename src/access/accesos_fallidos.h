#pragma once

#include <QString>

namespace tpv {

class App;

// Writes one failed login or credential attempt to the day log as
// "Acceso fallido (método) en pantalla", with ", " and the detail added
// when one is given (who was recognised, the attempt number, the right
// that was missing). What was typed, read or swiped never goes to the log: callers
// pass the method ("código", "huella", "tarjeta" ...), not the code.
void RegistraAccesoFallido(App &app, const QString &metodo, const QString &pantalla, const QString &detalle = {});

} // namespace tpv
