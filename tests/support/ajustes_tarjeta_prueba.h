#pragma once

#include "payment/ajustes_tarjeta.h"
#include "state/estado_tarjeta.h"
#include "support/test_app.h"

namespace tpv::test {

// The card settings of `till` loaded, with three seconds for the terminal
// to connect and to answer and no wait after its answer.
inline void CargaAjustesTarjetaPrueba(TestApp &till)
{
    CargaAjustesTarjeta(till.app());
    auto &st = till->state<EstadoTarjeta>();
    st.EsperaConexionMs = 3000;
    st.EsperaRespuestaMs = 3000;
    st.EsperaTrasRespuestaMs = 0;
}

} // namespace tpv::test
