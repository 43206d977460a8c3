#include "sales/codigo_tactil_multi.h"

#include "core/app.h"
#include "core/formato.h"
#include "platform/vb_format.h"
#include "sales/estado_paneles.h"
#include "sales/tipos_articulo.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"

#include <QScopeGuard>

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
    // The quantity typed, shared out among the operators.
    const double cantidadTotal = caja.trimmed().isEmpty() || !leida ? 1 : *leida;
    const double parte = RedondeaDosDecimales(cantidadTotal / n);
    // Combinations ask for their components once: the later operators get
    // lines for the same components. Set menus and fast food are built
    // for each operator.
    const RamaArticulo rama = RamaVerificaCodigoTactilMulti(articulo.TipoArticulo);
    const bool combinacion = rama == RamaArticulo::Combinado || rama == RamaArticulo::CombinadoV
                             || rama == RamaArticulo::CombinadoZ || rama == RamaArticulo::CombinadoA
                             || rama == RamaArticulo::Licor;
    paneles.ComponentesYaElegidos = false;
    paneles.PulsacionMultiTerminada = false;
    // The mode serves one press, however it ends.
    const auto fin = qScopeGuard([&] {
        paneles.ComponentesYaElegidos = false;
        paneles.PulsacionMultiTerminada = false;
        paneles.PedidoMultiOperador = false;
        venta.PonCodigoOperadorActual(operadorAntes);
    });
    for (int i = 0; i < n && !articulo.Codigo.isEmpty() && !paneles.PulsacionMultiTerminada; ++i) {
        paneles.ComponentesYaElegidos = combinacion && i > 0;
        venta.PonCodigoOperadorActual(operadores.at(i).Codigo);
        double cantidad = parte;
        if (i == n - 1 && std::abs(parte * n - cantidadTotal) > 1e-9)
            cantidad = RedondeaDosDecimales(cantidadTotal - parte * n + parte);
        // A plain article and a liquor are shared out; the other kinds take
        // the quantity typed for each operator.
        pantalla.txtCantidad = rama == RamaArticulo::Normal || rama == RamaArticulo::Licor
                                   ? FormateaDosDecimalesSegunBase(app, cantidad)
                                   : caja;
        DatosArticulo deEste = articulo;
        deEste.PararCantidad = false;
        deEste.Puntos = articulo.Puntos / n;
        VerificaCodigoTactil(app, deEste);
    }
}

} // namespace tpv
