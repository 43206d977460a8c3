#pragma once

#include <QString>

namespace tpv {

class App;

// Opens the table for the current operator: MesaActual, its service place
// and description; the screen's Tarifa, TarifaNocturna, TarifaFinsemana and
// TarifaFestivo from the service place (Tarifa is NumeroTarifaActual when
// MultiTarifa and a persistent tariff are on), shown through MuestraTarifa;
// a table not open yet is marked open now by this operator (one conditional
// statement, so two tills never both open it) and HoraAperturaMesa is the
// stored opening hour. `sinPedirOperador` skips the operator prompt of
// places that ask for one (the prompt is not built yet). Throws db::DbError
// for a table that does not exist with its place, or on a query error.
void AbrirMesa(App &app, const QString &mesa, bool sinPedirOperador);

} // namespace tpv
