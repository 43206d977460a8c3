#pragma once

#include "state/linea_ticket.h"

#include <QList>

namespace tpv {

class App;

// The stored lines of a table as the partial-payment picker lists them, in
// line order: Nlinea, Descripcion, Cantidad, Precio (the line's amount),
// Punitario, Codigo, CodigoFamilia, Operador, TipoArticulo (upper case),
// IvaArticulo and Puntos. Raises database errors.
QList<LineaTicket> LineasMesaCobroParcial(App &app, const QString &mesa);

} // namespace tpv
