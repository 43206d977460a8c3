#pragma once

#include "core/documento.h"

#include <optional>

namespace tpv {

class App;

// The budget kind of the document store (tables presupuesto and
// LineasPresupuesto); GrabaDocumento and LeeDocumento reach it for
// ClaseDocumento::Presupuesto and codes "PRE" + number.

// Numbers the counter never gives to a budget, nor counts for the next.
inline constexpr qint64 kPrimerPresupuestoAjeno = 10000;

// Writes the budget inside the caller's transaction as GrabaDocumento
// says; answers the number taken ("" when it had one). Throws db::DbError
// and PresupuestoModificado.
QString EscribePresupuesto(App &app, Documento &d);

// The stored budget with its lines by position; nothing when there is no
// such number. Throws db::DbError.
std::optional<Documento> LeePresupuestoGuardado(App &app, qint64 npre);

} // namespace tpv
