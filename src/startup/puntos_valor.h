#pragma once

namespace tpv {

class App;

// Second pass over table Parametros for the loyalty card brackets: rows
// PUNTOSVALOR01..10 fill ValorPuntos and PUNTOS01..10 fill LimitePuntos
// (keys compared exactly as stored); a Null or non-numeric value leaves the
// bracket as it is. Each row is shown on the start screen and named in
// TextoErrorParametro. Throws on the first failure, keeping what was read.
void LeerPuntosValor(App &app);

} // namespace tpv
