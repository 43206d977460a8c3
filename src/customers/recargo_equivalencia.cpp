#include "customers/recargo_equivalencia.h"

#include "core/app.h"
#include "core/totales_documento.h"
#include "state/totales_venta.h"

#include <cmath>

namespace tpv {

void CalculaRecargoGruposIva(App &app)
{
    auto &lista = app.state<CatalogoCobros>().ListaTiposIva;
    GrupoIva &totales = app.state<EstadoTotalesVenta>().TotalesVenta;
    totales.BaseRecargo = 0;
    totales.CuotaRecargo = 0;
    totales.BaseMasRecargo = 0;
    for (qsizetype i = 1; i < lista.size(); ++i) {
        GrupoIva &g = lista[i];
        g.BaseRecargo = g.Base;
        g.CodigoRecargo = std::fabs(g.CodigoRecargo);
        g.CuotaRecargo = ACentimos(g.CodigoRecargo / 100 * DeCentimos(g.BaseRecargo));
        g.BaseMasRecargo = g.CuotaRecargo + g.BaseRecargo;
        totales.BaseRecargo += g.BaseRecargo;
        totales.CuotaRecargo += g.CuotaRecargo;
        totales.BaseMasRecargo += g.BaseMasRecargo;
    }
}

} // namespace tpv
