#pragma once

#include "core/totales_documento.h"

#include <QList>

namespace tpv {

// `total` shared out in proportion to `pesos`, in whole cents: each share
// is rounded down and the cents left over go one each to the shares whose
// rounding lost most (the earliest first on a tie), so the shares add up to
// `total` exactly and none is more than a cent from its exact value. With
// weights adding up to 0 the whole amount goes to the last share.
QList<Centimos> RepartoProporcional(Centimos total, const QList<Centimos> &pesos);

// The lines of a bill shared out among the parts it is split into: cell
// [p][l] is what part p pays of line l. Each part's cells add up to its
// amount and each line's cells to the line's amount, exactly; a part takes
// of every line what is left of it in proportion to the part's share of
// what is left of the bill, and the last part takes the rest. Empty when
// the parts do not add up to the lines.
QList<QList<Centimos>> ReparteLineasPartes(const QList<Centimos> &lineas, const QList<Centimos> &partes);

} // namespace tpv
