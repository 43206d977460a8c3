#include "closing/columnas_recibo.h"

#include "core/app.h"
#include "platform/vb_format.h"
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

} // namespace tpv
