#pragma once

#include "state/catalogo_cobros.h"

namespace tpv {

class App;

// Makes sure of the order methods "PED" and "PON", then rebuilds
// ListaFormasPago from FormasPago by Orden and description. A method
// without a description is reported to the operator and listed as
// "Sin definir". Throws db::DbError on a query error or a row without print
// type; the methods read before it stay, the rest of the list is empty.
void CargaFormasCobro(App &app);

// Adds TiposIva.CodigoRecargo with the usual surcharge rates when missing,
// then rebuilds ListaTiposIva by rate. An empty table gets the rate 10
// "IVA RESTAURACION". Throws db::DbError on a query error.
void CargaTiposIva(App &app);

} // namespace tpv
