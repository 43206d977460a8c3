#include "core/ordena_lineas_familia.h"

#include "core/app.h"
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

} // namespace

void OrdenaLineasPorFamilia(App &app)
{
    auto &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const LineaTicket &l = lineas[i];
        if (l.Codigo == QLatin1String("0098") || (l.TipoArticulo == QLatin1String("W") && l.Precio != 0))
            return;
    }
    for (qsizetype i = 1; i < lineas.size(); ++i)
        for (qsizetype j = i + 1; j < lineas.size(); ++j)
            if (numeroInicial(lineas[j].CodigoFamilia) < numeroInicial(lineas[i].CodigoFamilia))
                std::swap(lineas[i], lineas[j]);
}

} // namespace tpv
