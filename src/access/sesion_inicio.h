#pragma once

#include <QString>

namespace tpv {

class App;

// The session opening check when the sales screen loads. Till sessions are
// not kept yet, so there is nothing to open or ask: it returns at once.
void CalculaEstadoSesion(App &app);

// Sets the operator as the sales screen opens: an active operator of that
// code becomes CodigoOperadorActual (and NombreOperadorActual) and is stored
// as the default table's operator; an unknown or inactive one leaves the
// current operator as it was. Query errors reach the caller.
void Operador_Apertura(App &app, const QString &codigo);

} // namespace tpv
