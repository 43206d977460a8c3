/*
 * Splits a list of ticket lines into VAT groups, one per rate, and sums those groups into document
 * totals. The breakdowns share one core, desglose, and differ in the line list, the amount member,
 * the discount and the surcharge they hand to it. It writes its results into the shared
 * ListaTiposIva, so each breakdown overwrites the one before, and DameTotalesIva reports whatever
 * the latest one left there. Rates and ticket lines are both read from index 1; entry 0 takes no
 * part in a calculation.
 */
#include "printing/totales_iva.h"

#include "core/app.h"
#include "core/error_programa.h"
#include "core/error_subindice.h"
#include "core/formato.h"
#include "core/numero_coma.h"
#include "core/registro_diario.h"
#include "core/totales_documento.h"
#include "customers/recargo_equivalencia.h"
#include "state/cobro_parcial.h"
#include "core/venta_abierta.h"
#include "state/lineas_impresion.h"

namespace tpv {

namespace {

// Returns the totals the breakdown was made from.
TotalesDocumento desglose(App &app, const QList<LineaTicket> &lineas, double LineaTicket::*importe, bool ivaIncluido,
                          bool conDescuento, bool conRecargo)
{
    auto &lista = app.state<CatalogoCobros>().ListaTiposIva;
    // Entry 0 holds no rate, so a size of 1 means there are none to work with. The check comes
    // before TotalesVenta is reset, which leaves the earlier totals untouched on a throw.
    if (lista.size() < 2)
        throw SubindiceFueraDeIntervalo();

    GrupoIva &totales = app.state<EstadoTotalesVenta>().TotalesVenta;
    totales.CodigoIva = 0;
    totales.Base = 0;
    totales.Cuota = 0;
    totales.Total = 0;
    totales.Descripcion = QStringLiteral("0");

    // Groups added by an earlier breakdown for unlisted rates sit at the end and are dropped here,
    // or they would pile up from one document to the next. With rates 21, 10, 4 and an added 7,
    // only the 7 goes. Entry 0 is kept whatever its flag.
    while (lista.size() > 1 && lista.last().SinTipoIva)
        lista.removeLast();

    const auto &venta = app.state<EstadoVenta>();
    const TotalesDocumento t = CalculaTotales(
        EntradaTotalesLineas(app, lineas, importe, ivaIncluido, conDescuento ? venta.DescuentoActual : 0, conRecargo));
    // A rate for which CalculaTotales returns no group would otherwise keep the amounts of the
    // previous document, and DameTotalesIva would add them in.
    for (qsizetype i = 1; i < lista.size(); ++i) {
        GrupoIva &g = lista[i];
        g.Base = g.Cuota = g.Total = 0;
        g.BaseRecargo = g.CuotaRecargo = g.BaseMasRecargo = 0;
    }
    for (const GrupoTotales &gt : t.grupos) {
        GrupoIva *g = nullptr;
        for (qsizetype i = 1; i < lista.size() && !g; ++i)
            if (lista[i].CodigoIva == gt.tipoIva)
                g = &lista[i];
        if (!g) {
            EscribeLog(app, QStringLiteral("Desglose de IVA: el tipo %1 no está en TiposIva, se desglosa aparte")
                                .arg(TextoNumeroComa(gt.tipoIva)));
            GrupoIva nuevo;
            nuevo.CodigoIva = gt.tipoIva;
            nuevo.Descripcion = QStringLiteral("IVA ") + TextoNumeroComa(gt.tipoIva);
            // This mark lets the next breakdown remove the group again and keeps
            // EntradaTotalesLineas from passing its rate on as a listed one.
            nuevo.SinTipoIva = true;
            lista.append(nuevo);
            // The pointer is taken after the append, since growing the list can move its elements.
            g = &lista.last();
        }
        g->Base = gt.base;
        g->Cuota = gt.cuota;
        g->Total = gt.total;
    }

    // The surcharge comes last because it works on the groups, including those just appended.
    if (conRecargo)
        CalculaRecargoGruposIva(app, t);
    return t;
}

} // namespace

TotalesDocumento CalculaDesgloseIva(App &app, bool ivaIncluido)
{
    const auto &venta = app.state<EstadoVenta>();
    return desglose(app, venta.LineasTicket, &LineaTicket::Precio, ivaIncluido, true, venta.AplicaRecargoEquivalencia);
}

TotalesDocumento CalculaDesgloseIvaParcial(App &app, bool ivaIncluido)
{
    return desglose(app, app.state<EstadoCobroParcial>().LineasCobroParcial, &LineaTicket::ImporteParcial, ivaIncluido,
             true, app.state<EstadoVenta>().AplicaRecargoEquivalencia);
}

void CalculaDesgloseIvaImprimir(App &app, bool ivaIncluido)
{
    desglose(app, app.state<EstadoLineasImpresion>().LineasImprimir, &LineaTicket::Precio, ivaIncluido,
             !ivaIncluido, app.state<EstadoVenta>().AplicaRecargoEquivalencia);
}

EntradaTotales EntradaTotalesLineas(App &app, const QList<LineaTicket> &lineas, double LineaTicket::*importe,
                                    bool ivaIncluido, double porcentajeDescuento)
{
    return EntradaTotalesLineas(app, lineas, importe, ivaIncluido, porcentajeDescuento,
                                app.state<EstadoVenta>().AplicaRecargoEquivalencia);
}

EntradaTotales EntradaTotalesLineas(App &app, const QList<LineaTicket> &lineas, double LineaTicket::*importe,
                                    bool ivaIncluido, double porcentajeDescuento, bool conRecargo)
{
    EntradaTotales e;
    e.ivaIncluido = ivaIncluido;
    e.descuento = porcentajeDescuento;
    e.conRecargo = conRecargo;
    const auto &lista = app.state<CatalogoCobros>().ListaTiposIva;
    e.tipos.reserve(lista.size());
    e.recargos.reserve(lista.size());
    for (qsizetype i = 1; i < lista.size(); ++i)
        if (!lista[i].SinTipoIva) {
            // Rate and surcharge code go in together, so the same index in both lists belongs to
            // the same rate. Groups added for unlisted rates are left out.
            e.tipos << lista[i].CodigoIva;
            e.recargos << lista[i].CodigoRecargo;
        }
    e.lineas.reserve(lineas.size());
    // Each line is rounded to cents by itself before anything is summed. A list holding just entry
    // 0, or nothing, gives no lines, and without the surcharge no article is looked up.
    for (qsizetype i = 1; i < lineas.size(); ++i)
        e.lineas << LineaTotales{ACentimos(lineas[i].*importe), lineas[i].IvaArticulo,
                                 conRecargo ? DameRecargoArticulo(app, lineas[i].Codigo) : 0};
    return e;
}

TotalesDocumento TotalesVentaActual(App &app, bool ivaIncluido)
{
    // Uses the same lines, discount and surcharge setting as CalculaDesgloseIva but leaves
    // ListaTiposIva and TotalesVenta as they are, so it can be called without losing a breakdown.
    const auto &venta = app.state<EstadoVenta>();
    return CalculaTotales(EntradaTotalesLineas(app, venta.LineasTicket, &LineaTicket::Precio, ivaIncluido,
                                               venta.DescuentoActual));
}

void CalculaDesgloseIvaGuardado(App &app, bool ivaIncluido, bool conRecargo)
{
    const QList<LineaTicket> &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    desglose(app, lineas, &LineaTicket::Precio, ivaIncluido, false, conRecargo);
    if (!conRecargo)
        return;
    // The surcharge is the one the lines were charged, as stored with them,
    // not one worked out again from the articles' rates of today.
    auto &lista = app.state<CatalogoCobros>().ListaTiposIva;
    GrupoIva &totales = app.state<EstadoTotalesVenta>().TotalesVenta;
    // The reset in desglose does not cover these two fields, and the loop below adds to them.
    totales.CuotaRecargo = 0;
    totales.BaseMasRecargo = 0;
    for (qsizetype k = 1; k < lista.size(); ++k) {
        GrupoIva &g = lista[k];
        Centimos cuota = 0;
        // Lines find their group by equal rate, which includes groups appended for unlisted rates.
        // Two lines at 21 with stored surcharges of 52 and 104 cents give that group 156.
        for (qsizetype i = 1; i < lineas.size(); ++i)
            if (lineas[i].IvaArticulo == g.CodigoIva)
                cuota += lineas[i].RecargoImporte;
        g.CuotaRecargo = cuota;
        // BaseRecargo stays as desglose left it; the stored charge replaces just the amount and
        // the sum built on it.
        g.BaseMasRecargo = g.BaseRecargo + g.CuotaRecargo;
        totales.CuotaRecargo += g.CuotaRecargo;
        totales.BaseMasRecargo += g.BaseMasRecargo;
    }
}

GrupoIva DameTotalesIva(App &app, bool ivaIncluido)
{
    return DameTotalesIva(app, ivaIncluido, app.state<EstadoVenta>().AplicaRecargoEquivalencia);
}

GrupoIva DameTotalesIva(App &app, bool ivaIncluido, bool conRecargo)
{
    Q_UNUSED(ivaIncluido);
    const auto &lista = app.state<CatalogoCobros>().ListaTiposIva;
    GrupoIva t;
    for (qsizetype i = 1; i < lista.size(); ++i) {
        t.Base += lista[i].Base;
        t.Cuota += lista[i].Cuota;
        t.Total += lista[i].Total;
    }
    if (conRecargo) {
        for (qsizetype i = 1; i < lista.size(); ++i) {
            t.BaseRecargo += lista[i].BaseRecargo;
            t.CuotaRecargo += lista[i].CuotaRecargo;
        }
        // The groups' Total leaves the surcharge out, so it is added once here: a Total of 121
        // with a surcharge of 5.20 becomes 126.20.
        t.Total += t.CuotaRecargo;
    }
    return t;
}

} // namespace tpv
