#pragma once

#include "sales/codigo_tactil.h"
#include "state/centimos.h"

#include <optional>

namespace tpv {

class App;

// The article key while the multi-operator order mode is on
// (EstadoPaneles::PedidoMultiOperador): the article is entered once for
// each chosen operator (EstadoPaneles::OperadoresElegidos, one empty entry
// when none), each time as that operator, with the operator's share of the
// quantity box (1 when empty) to two decimals, the last share making up the
// total (1 among three: 0.33, 0.33, 0.34), and the whole part of the
// article's points divided among them; the quantity is not asked. A
// combination ("T", "V", "A", "L", and "Z" whose components keep their own
// letters) shows its picker once and every operator gets lines for the same
// components; a component that no longer exists ends the press. Set menus
// and fast food are built for each operator. The components of "L", "Z"
// and "A" share the press's quantity as the plain article does, the later
// components one unit; "T" and "V" give each operator the typed quantity
// and share an open price typed for a component, cent by cent; component
// points are divided by the operators ("V" rounded, the others their whole
// part). Components get neither the quantity question nor the modifiers. Ends the mode and gives the
// current operator back.
void VerificaCodigoTactilMulti(App &app, DatosArticulo &articulo);

// Operator `indice`'s share (from 0) of `total` whole units (hundredths of
// a quantity, cents of a price) among `operadores`: the total divided and
// rounded, the last share taking what the others leave, so that the shares
// add up to the total (100 among three: 33, 33, 34).
qint64 ParteDeOperador(qint64 total, int operadores, int indice);

// The amount of a line of `cantidad` at `precio` that is the last
// operator's share of a shared press (EstadoPaneles::CentesimasLineaRepartida):
// what the whole shared quantity costs less what the others' lines are
// worth, so that the lines add up to it (1,50 among three: 0,50 + 0,50 +
// 0,50, where the last line on its own would give 0,51). Empty for any
// other line, which is worth its own quantity.
std::optional<Centimos> ImporteDeOperador(App &app, double cantidad, double precio);

} // namespace tpv
