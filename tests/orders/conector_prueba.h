#pragma once

#include "state/espera_conector_pedidos.h"
#include "support/test_app.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace tpv::test {

// The clock of `t` at 5 March 2024 13:20:05 and the online-order
// connector's waits short: no first pause, 1 ms between looks and an
// answer awaited for at most `limiteMs`.
inline void ConectorPedidosRapido(TestApp &t, int limiteMs)
{
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(13, 20, 5)));
    auto &espera = t->state<EsperaConectorPedidos>();
    espera.PrimeraPausaMs = 0;
    espera.PausaMs = 1;
    espera.LimiteMs = limiteMs;
}

} // namespace tpv::test
