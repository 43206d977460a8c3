#include "sales/codigo_tactil_multi.h"

#include "core/app.h"
#include "core/formato.h"
#include "core/totales_documento.h"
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
    // Combinations ask for their components once: the later operators get
    // lines for the same components. Set menus and fast food are built
    // for each operator.
    const RamaArticulo rama = RamaVerificaCodigoTactilMulti(articulo.TipoArticulo);
    const bool combinacion = rama == RamaArticulo::Combinado || rama == RamaArticulo::CombinadoV
                             || rama == RamaArticulo::CombinadoZ || rama == RamaArticulo::CombinadoA
                             || rama == RamaArticulo::Licor;
    // A plain article, a liquor and a fixed combination are shared out;
    // the other kinds take the quantity typed for each operator.
    const bool repartida =
        rama == RamaArticulo::Normal || rama == RamaArticulo::Licor || rama == RamaArticulo::CombinadoZ;
    paneles.ComponentesYaElegidos = false;
    paneles.PulsacionMultiTerminada = false;
    paneles.PulsacionMultiEnCurso = true;
    paneles.OperadoresPulsacion = n;
    paneles.CentesimasPulsacion = std::llround(cantidadTotal * 100);
    // The mode serves one press, however it ends.
    const auto fin = qScopeGuard([&] {
        paneles.ComponentesYaElegidos = false;
        paneles.PulsacionMultiTerminada = false;
        paneles.PulsacionMultiEnCurso = false;
        paneles.PedidoMultiOperador = false;
        paneles.OperadoresPulsacion = 1;
        paneles.OperadorPulsacion = 0;
        paneles.CentesimasPulsacion = 100;
        paneles.CentesimasLineaRepartida = 0;
        venta.PonCodigoOperadorActual(operadorAntes);
    });
    for (int i = 0; i < n && !articulo.Codigo.isEmpty() && !paneles.PulsacionMultiTerminada; ++i) {
        paneles.ComponentesYaElegidos = combinacion && i > 0;
        paneles.OperadorPulsacion = i;
        venta.PonCodigoOperadorActual(operadores.at(i).Codigo);
        pantalla.txtCantidad =
            repartida ? FormateaDosDecimalesSegunBase(app, Centimos(ParteDeOperador(paneles.CentesimasPulsacion, n, i)))
                      : caja;
        paneles.CentesimasLineaRepartida = repartida && rama == RamaArticulo::Normal ? paneles.CentesimasPulsacion : 0;
        DatosArticulo deEste = articulo;
        // Shared presses ask no quantity and read no scale.
        deEste.PararCantidad = false;
        deEste.SoloPeso = false;
        deEste.Puntos = articulo.Puntos / n;
        VerificaCodigoTactil(app, deEste);
    }
}

qint64 ParteDeOperador(qint64 total, int operadores, int indice)
{
    if (operadores <= 1)
        return total;
    const qint64 parte = std::llround(double(total) / operadores);
    return indice == operadores - 1 ? total - parte * (operadores - 1) : parte;
}

std::optional<Centimos> ImporteDeOperador(App &app, double cantidad, double precio)
{
    const auto &paneles = app.state<EstadoPaneles>();
    const qint64 total = paneles.CentesimasLineaRepartida;
    const int n = paneles.OperadoresPulsacion;
    if (!paneles.PulsacionMultiEnCurso || total <= 0 || n <= 1)
        return std::nullopt;
    const int i = paneles.OperadorPulsacion;
    if (i != n - 1 || std::llround(cantidad * 100) != ParteDeOperador(total, n, i))
        return std::nullopt;
    // The others' lines are worth their own quantity; the last makes up
    // what the whole quantity costs.
    const Centimos otra = ImporteLinea(double(ParteDeOperador(total, n, 0)) / 100, precio);
    return ImporteLinea(double(total) / 100, precio) - otra * (n - 1);
}

} // namespace tpv
