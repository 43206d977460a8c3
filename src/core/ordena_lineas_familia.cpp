#include "core/ordena_lineas_familia.h"

#include "core/app.h"
#include "core/documentos_venta.h"
#include "state/lineas_impresion.h"

#include <utility>

namespace tpv {

namespace {

// The leading number of the text; 0 when it starts with none.
double numeroInicial(const QString &texto)
{
    const QString t = texto.trimmed();
    qsizetype fin = 0;
    while (fin < t.size() && (t[fin].isDigit() || (fin == 0 && (t[fin] == u'-' || t[fin] == u'+'))))
        ++fin;
    bool ok = false;
    const double n = t.left(fin).toDouble(&ok);
    return ok ? n : 0;
}

// The one sort of both kinds of line, from `desde`.
template<class Linea, class Codigo, class Pesada, class Familia>
void ordenaPorFamilia(QList<Linea> &lineas, qsizetype desde, Codigo codigo, Pesada pesadaConImporte, Familia familia)
{
    for (qsizetype i = desde; i < lineas.size(); ++i)
        if (codigo(lineas[i]) == QLatin1String("0098") || pesadaConImporte(lineas[i]))
            return;
    for (qsizetype i = desde; i < lineas.size(); ++i)
        for (qsizetype j = i + 1; j < lineas.size(); ++j)
            if (numeroInicial(familia(lineas[j])) < numeroInicial(familia(lineas[i])))
                std::swap(lineas[i], lineas[j]);
}

} // namespace

void OrdenaLineasPorFamilia(App &app)
{
    ordenaPorFamilia(
        app.state<EstadoLineasImpresion>().LineasImprimir, 1, [](const LineaTicket &l) { return l.Codigo; },
        [](const LineaTicket &l) { return l.TipoArticulo == QLatin1String("W") && l.Precio != 0; },
        [](const LineaTicket &l) { return l.CodigoFamilia; });
}

void OrdenaLineasPorFamilia(QList<LineaVenta> &lineas)
{
    ordenaPorFamilia(
        lineas, 0, [](const LineaVenta &l) { return l.CodigoArticulo; },
        [](const LineaVenta &l) { return l.TipoArticulo == QLatin1String("W") && l.Numerico != 0; },
        [](const LineaVenta &l) { return l.CodigoFamilia; });
}

} // namespace tpv
