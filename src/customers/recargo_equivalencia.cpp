/*
 * Gives an article's own surcharge rate from the catalogue in memory, and completes the sale's VAT
 * breakdown with surcharge amounts that a finished totals calculation already holds; no amount is
 * worked out from a rate here.
 */
#include "customers/recargo_equivalencia.h"

#include "core/app.h"
#include "core/articulos.h"
#include "core/totales_documento.h"
#include "state/totales_venta.h"

#include <cmath>

namespace tpv {

double DameRecargoArticulo(App &app, const QString &codigo)
{
    const ArticuloEnMemoria *a = Catalogo(app).RsArticulos.busca(codigo);
    return a ? std::fabs(a->RecargoEquivalencia) : 0;
}

void CalculaRecargoGruposIva(App &app, const TotalesDocumento &t)
{
    auto &lista = app.state<CatalogoCobros>().ListaTiposIva;
    GrupoIva &totales = app.state<EstadoTotalesVenta>().TotalesVenta;
    totales.BaseRecargo = 0;
    totales.CuotaRecargo = 0;
    totales.BaseMasRecargo = 0;
    // Entry 0 is passed over, so bases 1000 and 500 with surcharges 52 and 7 total 1500, 59 and
    // 1559.
    for (qsizetype i = 1; i < lista.size(); ++i) {
        GrupoIva &g = lista[i];
        g.BaseRecargo = g.Base;
        g.CodigoRecargo = std::fabs(g.CodigoRecargo);
        // A VAT rate without a group in `t` gets surcharge 0.
        const GrupoTotales *calculado = t.grupo(g.CodigoIva);
        g.CuotaRecargo = calculado ? calculado->cuotaRecargo : 0;
        g.BaseMasRecargo = g.CuotaRecargo + g.BaseRecargo;
        totales.BaseRecargo += g.BaseRecargo;
        totales.CuotaRecargo += g.CuotaRecargo;
        totales.BaseMasRecargo += g.BaseMasRecargo;
    }
}

} // namespace tpv
