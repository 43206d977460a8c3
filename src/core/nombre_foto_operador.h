#pragma once

#include "state/datos_nombre_foto_operador.h"

#include <QString>

namespace tpv {

class App;

// From the operators cache (EstadoOperadores::ListaOperadores, slot = code);
// a code the cache does not hold (an operator added at another till since
// the cache was loaded) is read from Operadores. Name "..." and picture
// "SINFOTO" when no operator has that code or the table cannot be read.
NombreFotoOperador DameNombreFotoOperador(App &app, const QString &codigo);
// The same, for an operator that may have been removed: a code without an
// operator in the cache takes the name kept in OperadoresBorrados, with
// picture "SINFOTO"; a code neither holds is read from Operadores.
// "..." when none has it or the database cannot be read.
NombreFotoOperador DameNombreFotoOperadorBorrado(App &app, const QString &codigo);

} // namespace tpv
