#include "fiscal/desglose_iva_ticketbai.h"

namespace tpv {

void CalculaDesgloseIvaTicketBai(bool ivaIncluido, const QList<LineaDesgloseTbai> &lineas, QList<TipoIvaTbai> &tipos)
{
    for (TipoIvaTbai &t : tipos) {
        t.base = t.cuota = t.total = t.recargoImporte = 0;
    }
    for (const LineaDesgloseTbai &l : lineas) {
        qsizetype k = 0;
        while (k < tipos.size() && tipos.at(k).tipo != l.tipoIva)
            ++k;
        if (k == tipos.size()) {
            TipoIvaTbai nuevo;
            nuevo.tipo = l.tipoIva;
            tipos << nuevo;
        }
        TipoIvaTbai &t = tipos[k];
        t.recargoImporte += l.recargoImporte;
        t.tipoRecargo = l.tipoRecargo;
        if (ivaIncluido) {
            t.total += l.importe - l.recargoImporte;
            t.base = ACentimos(DeCentimos(t.total) / (1 + t.tipo / 100.0));
            t.cuota = t.total - t.base;
        } else {
            // Without VAT in the prices a line's amount is its base; its
            // surcharge goes on top.
            t.base += l.importe;
            t.cuota = ACentimos(t.tipo / 100.0 * DeCentimos(t.base));
            t.total = t.cuota + t.base;
        }
    }
    for (TipoIvaTbai &t : tipos)
        t.total += t.recargoImporte;
}

} // namespace tpv
