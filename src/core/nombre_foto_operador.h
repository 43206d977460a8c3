#pragma once

#include "state/datos_nombre_foto_operador.h"

#include <QString>

namespace tpv {

class App;

// From the operators cache (EstadoOperadores::ListaOperadores, slot = code):
// name "..." and picture "SINFOTO" when no operator has that code.
NombreFotoOperador DameNombreFotoOperador(App &app, const QString &codigo);
// The same, for an operator that may have been removed: a code without an
// operator in the cache takes the name kept in OperadoresBorrados, with
// picture "SINFOTO"; a code the cache does not reach (not loaded, not a
// whole number, above the highest code loaded) is read from Operadores.
// "..." when neither has it or the database cannot be read.
NombreFotoOperador DameNombreFotoOperadorBorrado(App &app, const QString &codigo);

} // namespace tpv
