#include "closing/columnas_recibo.h"

#include "core/app.h"
#include "core/formato.h"
#include "platform/vb_format.h"
#include "printing/texto_impresora.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_documentos.h"

#include <QtGlobal>

namespace tpv {

ColumnasRecibo LeeColumnasRecibo(App &app)
{
    const auto margen = fmt::parseNumber(app.state<ParametrosDocumentos>().MargenTicket);
    const auto ancho = fmt::parseNumber(app.state<AjustesImpresoras>().AnchoTicket);
    ColumnasRecibo c;
    c.margen = margen ? qMax(0, int(*margen)) : 0;
    c.ancho = (ancho && *ancho > c.margen ? int(*ancho) : 40) - c.margen;
    return c;
}

QStringList CabeceraEmpresaRecibo(App &app)
{
    const auto &pg = app.state<ParametrosDocumentos>();
    return {AlineaDerecha(ConvierteAcentos(pg.EmpresaNombre), 20), AlineaDerecha(pg.EmpresaNif, 20),
            AlineaDerecha(QStringLiteral("Cp: ") + pg.EmpresaCodigoPostal, 20),
            AlineaDerecha(ConvierteAcentos(pg.EmpresaPoblacion), 20),
            AlineaDerecha(ConvierteAcentos(pg.EmpresaProvincia), 20)};
}

} // namespace tpv
