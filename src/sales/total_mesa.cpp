#include "sales/total_mesa.h"

#include "core/base_principal.h"
#include "printing/visor_totales.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "sales/cierre_venta.h"
#include "core/formato.h"
#include "core/prueba_automatica.h"
#include "core/reintento_conexion.h"
#include "core/totales_documento.h"
#include "printing/totales_iva.h"
#include "printing/visor_cliente.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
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

Centimos DameTotalMesa(App &app, const QString &mesa)
{
    auto &venta = app.state<EstadoVenta>();
    const auto &lineas = venta.LineasTicket;
    bool incluido = true;
    if (const auto anotado = PreciosConIvaAnotados(app, mesa)) {
        // Kept from the table's opening: no row read per line drawn.
        incluido = *anotado;
    } else if (BasePrincipal(app).isOpen()) {
        // A failed read stops the automatic test run; a lost link is
        // waited out, restored and the row read again; any other failure
        // is logged and the table's kind in the tables list answers instead.
        const auto leido = IntentaPaso(app, QStringLiteral("Dame total mesa "), [&] {
            bool conIva = true;
            ReintentaSinConexion(
                app, [&] { conIva = ParaPruebaSiFalla(app, [&] { return PreciosConIva(app, mesa); }); },
                QStringLiteral("No hay conexion con base de datos Carga mesa"), false, QString());
            return conIva;
        });
        incluido = leido ? leido.valor() : ivaIncluido(app, mesa);
    } else {
        incluido = ivaIncluido(app, mesa);
    }
    venta.CambiaLineas([](LineaTicket &l) { l.Precio = DeCentimos(ACentimos(l.Precio)); });
    app.state<EstadoPantallaVentas>().LblTotalSubrayado = !incluido;
    // With VAT included and no surcharge no breakdown is worked out for it.
    if (incluido && !app.state<EstadoVenta>().AplicaRecargoEquivalencia)
        return TotalIvaIncluido(lineas.size() > 1 ? lineas.cbegin() + 1 : lineas.cend(), lineas.cend(),
                                [](const LineaTicket &l) { return l.Precio; });
    // The same total the payment charges for these lines (before a discount).
    return CalculaTotales(EntradaTotalesLineas(app, lineas, &LineaTicket::Precio, incluido, 0)).total;
}

QString DameTotalTexto(App &app, bool ivaIncluido)
{
    const auto &lineas = app.state<EstadoVenta>().LineasTicket;
    return FormateaCentimos(CalculaTotales(EntradaTotalesLineas(app, lineas, &LineaTicket::Precio, ivaIncluido, 0)).total);
}

} // namespace tpv
