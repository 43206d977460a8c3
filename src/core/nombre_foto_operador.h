#pragma once

#include "state/nombre_foto_operador.h"

#include <QString>

namespace tpv {

class App;

// From the operators cache (EstadoOperadores::ListaOperadores, slot = code):
// name "..." and picture "SINFOTO" when no operator has that code.
NombreFotoOperador DameNombreFotoOperador(App &app, const QString &codigo);

} // namespace tpv
