#include "printing/totales_iva.h"

#include "core/app.h"
#include "core/error_programa.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "customers/recargo_equivalencia.h"
#include "state/cobro_parcial.h"
#include "state/estado_venta.h"
#include "state/lineas_impresion.h"

namespace tpv {

namespace {

QString textoTipo(double porcentaje)
{
    return QString::number(porcentaje, 'g', 15).replace(u'.', u',');
}

// The group of the rate; a group of its own at the end of the list when
// the loaded rates lack it.
GrupoIva &grupoDelTipo(App &app, QList<GrupoIva> &lista, double porcentaje)
{
    for (qsizetype i = 1; i < lista.size(); ++i)
        if (lista[i].CodigoIva == porcentaje)  // exact: the rates are stored values
            return lista[i];
    EscribeLog(app, QStringLiteral("Desglose de IVA: el tipo %1 no está en TiposIva, se desglosa aparte")
                        .arg(textoTipo(porcentaje)));
    GrupoIva nuevo;
    nuevo.CodigoIva = porcentaje;
    nuevo.Descripcion = QStringLiteral("IVA ") + textoTipo(porcentaje);
    nuevo.SinTipoIva = true;
    lista.append(nuevo);
    return lista.last();
}

void desglose(App &app, const QList<LineaTicket> &lineas, double LineaTicket::*importe, bool ivaIncluido,
              bool conDescuento)
{
    auto &lista = app.state<CatalogoCobros>().ListaTiposIva;
    if (lista.size() < 2)
        throw ErrorPrograma(9, QStringLiteral("Subíndice fuera del intervalo"));

    GrupoIva &totales = app.state<EstadoTotalesVenta>().TotalesVenta;
    totales.CodigoIva = 0;
    totales.Base = 0;
    totales.Cuota = 0;
    totales.Total = 0;
    totales.Descripcion = QStringLiteral("0");

    while (lista.size() > 1 && lista.last().SinTipoIva)
        lista.removeLast();
    for (qsizetype i = 1; i < lista.size(); ++i) {
        GrupoIva &g = lista[i];
        g.Base = g.Cuota = g.Total = 0;
        g.BaseRecargo = g.CuotaRecargo = g.BaseMasRecargo = 0;
    }

    const double descuento = conDescuento ? app.state<EstadoVenta>().DescuentoActual : 0;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const LineaTicket &linea = lineas[i];
        double a = linea.*importe;
        if (descuento != 0)
            a = a - descuento / 100 * a;
        GrupoIva &g = grupoDelTipo(app, lista, linea.IvaArticulo);
        // Only one value per group is rounded, from the running sum.
        if (ivaIncluido) {
            g.Total = g.Total + a;
            g.Base = RedondeaDosDecimales(g.Total / (g.CodigoIva / 100 + 1));
            g.Cuota = g.Total - g.Base;
        } else {
            g.Base = g.Base + a;
            g.Cuota = RedondeaDosDecimales(g.CodigoIva / 100 * g.Base);
            g.Total = g.Cuota + g.Base;
        }
    }

    if (app.state<EstadoVenta>().AplicaRecargoEquivalencia)
        CalculaRecargoGruposIva(app);
}

} // namespace

void CalculaDesgloseIva(App &app, bool ivaIncluido)
{
    desglose(app, app.state<EstadoVenta>().LineasTicket, &LineaTicket::Precio, ivaIncluido, true);
}

void CalculaDesgloseIvaParcial(App &app, bool ivaIncluido)
{
    desglose(app, app.state<EstadoCobroParcial>().LineasCobroParcial, &LineaTicket::ImporteParcial, ivaIncluido,
             true);
}

void CalculaDesgloseIvaImprimir(App &app, bool ivaIncluido)
{
    desglose(app, app.state<EstadoLineasImpresion>().LineasImprimir, &LineaTicket::Precio, ivaIncluido,
             !ivaIncluido);
}

GrupoIva DameTotalesIva(App &app, bool ivaIncluido)
{
    Q_UNUSED(ivaIncluido);
    const auto &lista = app.state<CatalogoCobros>().ListaTiposIva;
    GrupoIva t;
    for (qsizetype i = 1; i < lista.size(); ++i) {
        t.Base += lista[i].Base;
        t.Cuota += lista[i].Cuota;
        t.Total += lista[i].Total;
    }
    if (app.state<EstadoVenta>().AplicaRecargoEquivalencia) {
        for (qsizetype i = 1; i < lista.size(); ++i) {
            t.BaseRecargo += lista[i].BaseRecargo;
            t.CuotaRecargo += lista[i].CuotaRecargo;
        }
        t.Total += t.CuotaRecargo;
    }
    return t;
}

} // namespace tpv
