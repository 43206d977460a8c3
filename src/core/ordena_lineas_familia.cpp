#include "core/ordena_lineas_familia.h"

#include "core/app.h"
#include "core/documentos_venta.h"
#include "state/lineas_impresion.h"

namespace tpv {

double NumeroFamiliaOrden(const QString &codigoFamilia)
{
    const QString t = codigoFamilia.trimmed();
    qsizetype fin = 0;
    while (fin < t.size() && (t[fin].isDigit() || (fin == 0 && (t[fin] == u'-' || t[fin] == u'+'))))
        ++fin;
    bool ok = false;
    const double n = t.left(fin).toDouble(&ok);
    return ok ? n : 0;
}

void OrdenaLineasPorFamilia(App &app)
{
    OrdenaPorFamilia(
        app.state<EstadoLineasImpresion>().LineasImprimir, 1, [](const LineaTicket &l) { return l.Codigo; },
        [](const LineaTicket &l) { return l.TipoArticulo == QLatin1String("W") && l.Precio != 0; },
        [](const LineaTicket &l) { return l.CodigoFamilia; });
}

void OrdenaLineasPorFamilia(QList<LineaVenta> &lineas)
{
    OrdenaPorFamilia(
        lineas, 0, [](const LineaVenta &l) { return l.CodigoArticulo; },
        [](const LineaVenta &l) { return l.TipoArticulo == QLatin1String("W") && l.Numerico != 0; },
        [](const LineaVenta &l) { return l.CodigoFamilia; });
}

} // namespace tpv
