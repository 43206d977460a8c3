#pragma once

#include "state/tipos_movimiento_caja.h"
#include <QList>
#include <QString>

namespace tpv {

class App;

// Builds ListaTiposMovCaja from table TiposMovCaja: the reserved types of the
// program are left empty ("INICIACAJA" only while the automatic cash machine
// is in use); "#S" in a description marks money out, "#E" money in, no "#"
// both. A failing read leaves the list with element 0 only; no message.
void CArgaComboMovCAjaBrulo(App &app);

} // namespace tpv
