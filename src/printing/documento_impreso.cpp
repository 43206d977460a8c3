/*
 * Answers yes-or-no questions about the lines in LineasImprimir through one shared scan that stops
 * at the first match and changes nothing.
 */
#include "printing/documento_impreso.h"

#include "core/app.h"
#include "state/lineas_impresion.h"
#include "state/parametros_documentos.h"

namespace tpv {

namespace {

template<class Cond>
bool algunaLineaImpresa(App &app, Cond &&cond)
{
    const auto &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    // Entry 0 is skipped because the lines count from 1, so an empty list or one with only that
    // entry gives false.
    for (qsizetype i = 1; i < lineas.size(); ++i)
        if (cond(lineas[i]))
            return true;
    return false;
}

} // namespace

bool HayLineasVale(App &app)
{
    return algunaLineaImpresa(app, [](const LineaTicket &l) {
        return l.TipoArticulo == QLatin1String("D") || l.TipoArticulo == QLatin1String("J");
    });
}

bool EsTicketRegalo(App &app)
{
    const QString regalo = app.state<ParametrosDocumentos>().TextoTicketRegalo;
    return algunaLineaImpresa(app, [&](const LineaTicket &l) { return l.Descripcion.compare(regalo, Qt::CaseInsensitive) == 0; });
}

bool HayLineasEntrada(App &app)
{
    return algunaLineaImpresa(app, [](const LineaTicket &l) { return l.TipoArticulo == QLatin1String("G"); });
}

} // namespace tpv
