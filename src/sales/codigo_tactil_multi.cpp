#include "sales/codigo_tactil_multi.h"

#include "core/app.h"
#include "core/formato.h"
#include "platform/vb_format.h"
#include "sales/estado_paneles.h"
#include "state/estado_pantalla_ventas.h"
#include "state/estado_venta.h"

#include <cmath>

namespace tpv {

void VerificaCodigoTactilMulti(App &app, DatosArticulo &articulo)
{
    auto &paneles = app.state<EstadoPaneles>();
    auto &venta = app.state<EstadoVenta>();
    auto &pantalla = app.state<EstadoPantallaVentas>();
    const QString operadorAntes = venta.CodigoOperadorActual;
    QList<OperadorElegido> operadores = paneles.OperadoresElegidos;
    if (operadores.isEmpty())
        operadores.append(OperadorElegido{});
    const int n = int(operadores.size());
    const QString caja = pantalla.txtCantidad;
    const auto leida = fmt::parseNumber(caja);
    const double total = caja.trimmed().isEmpty() || !leida ? 1 : *leida;
    const double parte = RedondeaDosDecimales(total / n);
    for (int i = 0; i < n && !articulo.Codigo.isEmpty(); ++i) {
        venta.CodigoOperadorActual = operadores.at(i).Codigo;
        double cantidad = parte;
        if (i == n - 1 && std::abs(parte * n - total) > 1e-9)
            cantidad = RedondeaDosDecimales(total - parte * n + parte);
        pantalla.txtCantidad = FormateaDosDecimalesSegunBase(app, cantidad);
        DatosArticulo deEste = articulo;
        deEste.PararCantidad = false;
        deEste.Puntos = articulo.Puntos / n;
        VerificaCodigoTactil(app, deEste);
    }
    paneles.PedidoMultiOperador = false;
    venta.CodigoOperadorActual = operadorAntes;
}

} // namespace tpv
