#pragma once

namespace tpv {

class App;

// Makes sure the orders service place "000" ("Pedidos") and the orders
// table (PedidosMesa) exist in the main database; rows that exist are left
// as they are. Throws db::DbError.
void CreaLugarYMesaPedidos(App &app);

} // namespace tpv
