/*
 * Turns document lines into VAT breakdown rows by handing their amounts to CalculaTotales and
 * reshaping its groups. Base and VAT come from that calculation, while each row's surcharge is
 * summed from the stored lines. The rows are then sorted by VAT rate.
 */
#include "fiscal/desglose_iva_ticketbai.h"

#include <algorithm>

namespace tpv {

QList<TipoIvaTbai> CalculaDesgloseIvaTicketBai(bool ivaIncluido, const QList<LineaDesgloseTbai> &lineas,
                                               const QList<double> &tiposCatalogo)
{
    EntradaTotales e;
    e.ivaIncluido = ivaIncluido;
    e.tipos = tiposCatalogo;
    e.lineas.reserve(lineas.size());
    // With VAT included, a line stored as 12620 with 520 of surcharge enters as 12100.
    for (const LineaDesgloseTbai &l : lineas) {
        // With VAT included the stored amount holds the line's surcharge.
        e.lineas << LineaTotales{ivaIncluido ? l.importe - l.recargoImporte : l.importe, l.tipoIva, l.tipoRecargo};
        e.conRecargo = e.conRecargo || l.tipoRecargo != 0 || l.recargoImporte != 0;
    }
    const TotalesDocumento t = CalculaTotales(e);

    QList<TipoIvaTbai> filas;
    const auto fila = [&](const GrupoTotales &g, double tipoRecargo, Centimos base, Centimos cuota) {
        TipoIvaTbai f;
        f.tipo = g.tipoIva;
        f.tipoRecargo = tipoRecargo;
        f.base = base;
        f.cuota = cuota;
        // tipoRecargoLineas runs parallel to lineas, so both must keep the same order and index.
        for (qsizetype i = 0; i < lineas.size(); ++i)
            if (lineas.at(i).tipoIva == g.tipoIva && (!e.conRecargo || t.tipoRecargoLineas.at(i) == tipoRecargo))
                f.recargoImporte += lineas.at(i).recargoImporte;
        f.total = f.base + f.cuota + f.recargoImporte;
        filas << f;
    };
    for (const GrupoTotales &g : t.grupos) {
        const bool conLineas = std::any_of(lineas.cbegin(), lineas.cend(),
                                           [&](const LineaDesgloseTbai &l) { return l.tipoIva == g.tipoIva; });
        // A catalogue rate that no line carries gets no row.
        if (!conLineas)
            continue;
        if (g.recargos.isEmpty())
            fila(g, 0, g.base, g.cuota);
        for (const RecargoTotales &r : g.recargos)
            fila(g, r.tipo, r.base, r.cuotaIva);
    }
    // The sort must be stable to keep the surcharge order within one VAT rate.
    std::stable_sort(filas.begin(), filas.end(), [](const TipoIvaTbai &a, const TipoIvaTbai &b) { return a.tipo < b.tipo; });
    return filas;
}

} // namespace tpv
