// The sale's procedures that the kitchen's dispatch and cancellations call.
#include "core/servicios.h"
#include "orders/cierra_mesa.h"
#include "sales/borrado_linea.h"
#include "sales/caja_codigo.h"
#include "sales/cambio_mesa.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/preticket.h"
#include "sales/servicios_programa.h"
#include "state/acciones_venta_cocina.h"
#include "state/ajustes_caja.h"

#include <QTimer>

namespace tpv {

namespace {

// Adapts the kitchen's service interface to the sale's free functions and to the loaded sales
// screen, whose pointer is tested before each use because it can be null.
class VentaParaCocina final : public AccionesVentaCocina
{
public:
    ResultadoRetirada RetiraLineas(App &app, const QString &mesa, const QList<RetiradaLinea> &items) override
    {
        // The tpv:: qualifier is needed: the member of the same name hides the free function, and
        // an unqualified call would recurse without end.
        return tpv::RetiraLineas(app, mesa, items);
    }
    void ImprimePreticket(App &app, const QString &impresora) override { ImprimirPreticket(app, true, {}, impresora); }
    void CambiaMesa(App &app, const QString &mesa) override { cambiomesa(app, mesa); }
    void CierraMesaVacia(App &app, const QString &mesa) override
    {
        // The table is closed before the till moves to MesaDefecto, and Timer1_Timer runs last,
        // with the default table already chosen. Without a loaded screen the close and the move
        // still happen.
        CierraMesa(app, mesa);
        auto *pantalla = app.state<PantallaVentasCargada>().Pantalla;
        if (pantalla && pantalla->TmrTarifa)
            pantalla->TmrTarifa->start();
        cambiomesa(app, app.state<AjustesCaja>().MesaDefecto);
        if (pantalla)
            pantalla->Timer1_Timer();
    }
    void PonerFocoCodigo(App &app) override { tpv::PonerFocoCodigo(app); }
    void AbrePlanoMesas(App &app) override
    {
        if (auto *pantalla = app.state<PantallaVentasCargada>().Pantalla)
            pantalla->CmdPlaning_Click();
    }
};

} // namespace

void RegistraAccionesVentaCocina(App &app)
{
    RegistraServicio<AccionesVentaCocina>(app, std::make_shared<VentaParaCocina>());
}

} // namespace tpv
