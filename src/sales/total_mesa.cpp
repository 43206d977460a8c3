#include "sales/total_mesa.h"

#include "access/visor_totales.h"
#include "core/app.h"
#include "core/formato.h"
#include "printing/visor_cliente.h"
#include "state/estado_pantalla_ventas.h"
#include "state/estado_venta.h"
#include "state/catalogo_mesas.h"

namespace tpv {

namespace {

bool ivaIncluido(App &app, const QString &mesa)
{
    bool ok = false;
    const int n = mesa.trimmed().toInt(&ok);
    const auto &lista = app.state<CatalogoMesas>().ListaMesas;
    if (!ok || n < 0 || n >= lista.size() || lista.at(n).NMesa.isEmpty())
        return true;
    return lista.at(n).IvaIncluido;
}

} // namespace

double DameTotalMesa(App &app, const QString &mesa)
{
    const auto &lineas = app.state<EstadoVenta>().LineasTicket;
    const bool incluido = ivaIncluido(app, mesa);
    double total = 0;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const LineaTicket &l = lineas.at(i);
        total += l.Precio;
        if (!incluido)
            total += RedondeaDosDecimales(l.Precio * l.IvaArticulo / 100.0);
    }
    app.state<EstadoPantallaVentas>().LblTotalSubrayado = !incluido;
    return RedondeaDosDecimales(total);
}

void MuestraBotonTotal(App &app, bool mostrar)
{
    app.state<TotalesPantallaVentas>().FpbTotalVisible = mostrar;
    if (!mostrar) {
        QString blancos(40, u' ');
        EscribeVisor(app, blancos);
    }
}

} // namespace tpv
