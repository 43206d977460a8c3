#pragma once

namespace tpv {

// How long the till waits for the online-order connector's answer file.
// Reached through app.state<EsperaConectorPedidos>().
struct EsperaConectorPedidos {
    int PrimeraPausaMs = 1000;  // before the first look for the answer
    int PausaMs = 1000;         // between two looks
    int LimiteMs = 10000;       // no answer after this long: answer 2
    int PausaPreparacionMs = 1000;  // before a preparation request is written
};

// The connector's connection reports since the last "orders_ok".
// Reached through app.state<ConexionPedidosOnline>().
struct ConexionPedidosOnline {
    int FallosConexionPedidos = 0;  // "orders_ko" found since the last notice
    int AvisosConexionPedidos = 0;  // notices shown since the last "orders_ok"
};

} // namespace tpv
