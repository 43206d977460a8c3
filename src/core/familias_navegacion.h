#pragma once

#include <QString>

namespace tpv {

class App;
class LIFOStack;

// The level above the one shown, from the family navigation history: with
// fewer than two codes held it pops one and returns it, otherwise it pops
// two and returns the second (the caller pushes it again when it shows that
// level). An empty code comes back as "XX"; an empty history gives "".
QString DameFamiliaAnterior(LIFOStack &historial);

// Touch caption (DTactil) of the first family of the catalogue
// (ListaFamilias, as the last load or reload read it) with exactly that
// code; empty when there is none.
QString BuscaNombreFamilia(App &app, const QString &codigo);

} // namespace tpv
