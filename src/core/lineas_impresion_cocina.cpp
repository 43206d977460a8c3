#include "core/lineas_impresion_cocina.h"

#include "core/app.h"
#include "core/venta_abierta.h"

namespace tpv {

namespace {

bool esAvisoCocina(const LineaTicket &linea)
{
    return linea.TipoArticulo == QLatin1String("I");
}

} // namespace

bool QuitaAvisosCocina(App &app)
{
    const auto &lineas = app.state<EstadoVenta>().LineasTicket;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        if (esAvisoCocina(lineas.at(i))) {
            QuitaLineasTipoI(app);
            return true;
        }
    }
    return false;
}

void QuitaLineasTipoI(App &app)
{
    const auto &lineas = app.state<EstadoVenta>().LineasTicket;
    QList<LineaTicket> quedan{LineaTicket{}};
    for (qsizetype i = 1; i < lineas.size(); ++i)
        if (!esAvisoCocina(lineas.at(i)))
            quedan.append(lineas.at(i));
    app.state<EstadoVenta>().SustituyeLineas(std::move(quedan));
}

} // namespace tpv
