// The sales screen's table keys: the table-plan key, which leaves the
// current table for the one chosen, and the covers key.
#include "sales/frm_ventas_tactil_super.h"

#include "access/boton_operador.h"
#include "access/frm_apertura_sesion.h"
#include "rights/grupos_usuarios.h"
#include "access/llave_dallas.h"
#include "state/identificacion_operador.h"
#include "core/app.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "sales/abrir_mesa.h"
#include "orders/cierra_mesa.h"
#include "sales/teclas_cocina.h"
#include "orders/selector_mesa.h"
#include "platform/vb_format.h"
#include "sales/caja_codigo.h"
#include "sales/cambio_mesa.h"
#include "orders/mesa_abierta.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "sales/panel_familias.h"
#include "sales/total_mesa.h"
#include "services/conector_pedidos_online.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_restricciones.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_cocina.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/pulsaciones.h"
#include "ui/touch_button.h"

#include <QTimer>
#include <cmath>

namespace tpv {

// Wires three keys to their handlers, then resets the table alternation before handing over to
// conectaTeclado.
void FrmVentasTactilSuper::conectaCodigos()
{
    ui::ConectaPulsaciones(this, {{CmdPlaning, &FrmVentasTactilSuper::CmdPlaning_Click},
                                  {CmdPax, &FrmVentasTactilSuper::CmdPax_Click},
                                  {fpBtn1, &FrmVentasTactilSuper::fpBtn1_Click}});
    auto &cambio = m_app.state<EstadoCambioMesa>();
    // CmdPlaning_Click flips this flag before using it, so starting at false sends the first press
    // without a selector to table "1" and the second to table "0".
    cambio.MesaAlterna = false;
    conectaTeclado();
}

// Sends pending lines to the kitchen, checks the key and the password, obtains a destination and
// moves there with cambiomesa. The body is a lambda inside IntentaPaso, so a return in it leaves
// just the lambda and the closing lines of the method still run.
void FrmVentasTactilSuper::CmdPlaning_Click()
{
    auto &app = m_app;
    auto &venta = app.state<EstadoVenta>();
    auto &d = app.state<EstadoDialogos>();
    const auto &pg = app.state<ParametrosPantallaVentas>();
    const auto &caja = app.state<AjustesCaja>();
    auto &pantalla = app.state<EstadoPantallaVentas>();
    auto &cambio = app.state<EstadoCambioMesa>();
    const auto r = IntentaPaso(app, QStringLiteral("Error pulsar planing "), [&] {
        // The notice sounds stop when the operator turns to the tables.
        DetenSonidos(app);
        // The orders table goes to the kitchen before it is left.
        if (venta.MesaActual == caja.PedidosMesa && app.state<ParametrosCocina>().ModoPedidos)
            CmdCocina->click();
        // New lines go to the kitchen by themselves before the table is left.
        EnvioAutococinaPantalla(app, *this);
        // Read after both kitchen sends because a send can park the order and empty the table; an
        // empty table is closed before it is left.
        QString mesa = venta.MesaActual;
        if (TavaciaMesa(app, mesa))
            CierraMesa(app, venta.MesaActual);
        // Stopping here leaves the operator on the same table, but the kitchen sends and the
        // closing of an empty table have already happened.
        if (GuardaLlaveDallas(app))
            return;

        bool permitido = true;
        if (app.state<AjustesRestricciones>().ClaveAbrirMesa) {
            d.TextoMensaje = QStringLiteral("Introduzca la clave de Administrador o usuario Avanzado para ABRIR MESAS");
            FrmAperturaSesion clave(app, this);
            clave.OcultaSalir = true;
            clave.SoloCredencial = true;
            app.dialogs().show(clave);
            // Without a privileged user the whole block below is skipped: TmrTarifa keeps its
            // state, no selector opens and the table does not change.
            permitido = EsUsuarioPrivilegiado(app, clave.Resultado().Respuesta);
        }
        bool reabre = false;
        if (permitido) {
            PonerMesaModificada(app);
            // The timer rests while a table is being chosen. The notices branch returns early, so
            // it starts the timer itself; the other paths reach the start at the end of this
            // block.
            TmrTarifa->stop();
            // A restaurant gets the selector whatever its table count. A shop or hospital needs
            // more than one table: with NumeroMesasTienda at 1 the key alternates between two
            // tables, with 3 it opens the selector.
            const bool conSelector = !(pg.EsTienda || pg.EsHospital) || pg.NumeroMesasTienda > 1;
            if (conSelector) {
                // The graphic plan marks the tables with web-menu notices.
                if (!(pg.EsTienda || pg.EsHospital) && pg.PlaningGrafico && !pg.PlaningNumero)
                    ActualizaPedidosCartaMesas();
                ResultadoMesa elegida;
                {
                    // The inner scope destroys the selector before its result is acted on, so no
                    // plan is left alive when another one opens.
                    std::unique_ptr<FrmPlaning> selector = creaSelectorMesa();
                    selector->seleccionaMesa(venta.MesaActual);
                    app.dialogs().show(*selector);
                    elegida = selector->Resultado();
                }
                CuentaComensales();
                const QString valor = elegida.Mesa.trimmed();
                const bool restaurante = !(pg.EsTienda || pg.EsHospital);
                using Tipo = ResultadoMesa::Tipo;
                // Tested before the empty-value case, so a request to reopen counts even when no
                // table came with it.
                if (elegida.Eleccion == Tipo::Reabre) {
                    reabre = true;
                } else if (!elegida.elegida() || valor.isEmpty()) {
                    // Nothing chosen: the current table is reloaded.
                    pantalla.MesaCambio = venta.MesaActual;
                } else if (restaurante && elegida.Eleccion == Tipo::Avisos) {
                    // A table's web-menu notices: their screen.
                    pantalla.MesaCambio = venta.MesaActual;
                    // Left without a choice, the plan comes back.
                    if (!AbreAvisosMesas()) {
                        // The nested press runs the full sequence and makes any table change
                        // itself, so this one returns without reaching cambiomesa.
                        CmdPlaning_Click();
                        CuentaComensales();
                    }
                    TmrTarifa->start();
                    PonerFocoCodigo(app);
                    return;
                } else {
                    pantalla.MesaCambio = valor;
                }
            } else {
                // Flipped first so that picture and table agree: from false, the flag becomes true
                // and gives picture 25 and table "1"; the next press gives 24 and "0".
                cambio.MesaAlterna = !cambio.MesaAlterna;
                // A hairdresser's key shows which of the two tables it goes to.
                if (pg.EsPeluqueria)
                    CmdPlaning->setPicture(ui::FrmDibujosMesas::Menosusado(cambio.MesaAlterna ? 25 : 24));
                pantalla.MesaCambio = cambio.MesaAlterna ? QStringLiteral("1") : QStringLiteral("0");
            }
            if (!reabre) {
                // An idle till asks who works on: the operator alone, the
                // table being left stays as it is.
                if (pg.Salvapantallas < 30 && app.state<EstadoIdentificacionOperador>().TicksInactividad > 4)
                    SolicitaOperador();
                // Follows the operator question, so the table opens with the answer already in
                // place. It runs even when nothing was chosen, with the current table as
                // destination.
                cambiomesa(app, pantalla.MesaCambio);
                PonerFocoCodigo(app);
                auto &secuencia = app.state<SecuenciaTeclado>().SecuenciaTeclas;
                if (secuencia == QLatin1String("salida por patas")) {
                    // Emptied before the operator key runs, so one typed sequence triggers it
                    // once.
                    secuencia.clear();
                    CmdOperador_click(app);
                }
            }
            TmrTarifa->start();
        }
        // Waits until the selector is gone and the timer runs again. The new press starts from the
        // top, so the key and password checks apply again.
        if (reabre)
            CmdPlaning_Click();
    });
    // The outcome is not needed: cursor and focus are restored alike after success, failure or an
    // early return.
    Q_UNUSED(r);
    unsetCursor();
    PonerFocoCodigo(app);
}

// Keeps the covers equal in three places: the open sale, the table's record and the key's caption.
void FrmVentasTactilSuper::CmdPax_Click()
{
    auto &app = m_app;
    if (GuardaLlaveDallas(app))
        return;
    auto &venta = app.state<EstadoVenta>();
    const auto r = AtrapaPaso([&] {
        MuestraFpbTotal(false);
        app.state<EstadoFrmCambiaCantidad>().Nofoco = true;
        const auto tecleado = FrmCambiaCantidad::pide(app, this, QStringLiteral("Cambio de comensales"),
                                                      venta.ComensalesActual, QStringLiteral("NONEGATIVOSNOCANCELAR"));
        const std::optional<double> n = fmt::parseNumber(tecleado.Valor);
        // The missing value is tested first, since the later tests dereference it. The limit keeps
        // the conversion to an integer in range: 1000000 passes, 1000001 throws and ends in the
        // zero branch.
        if (!n || !std::isfinite(*n) || std::abs(*n) > 1e6)
            throw std::runtime_error("comensales no numericos");
        // Fractions are cut, not rounded: 4.9 becomes "4". Going through an integer also avoids
        // exponent notation, as 1000000 formatted as a double would read "1e+06".
        const QString comensales = QString::number(qlonglong(std::trunc(*n)));
        venta.PonComensalesActual(comensales);
        GrabaComensalesMesa(app, comensales, venta.MesaActual);
        CmdPax->setCaption(comensales);
        PonerFocoCodigo(app);
    });
    // Reached by whatever exception the block throws, including a failed save after a valid
    // number, so the count already put in the sale is replaced by 0 too.
    if (!r) {
        // Anything but a number stores no covers.
        venta.PonComensalesActual(QStringLiteral("0"));
        GrabaComensalesMesa(app, venta.ComensalesActual, venta.MesaActual);
        CmdPax->setCaption(venta.ComensalesActual);
        PonerFocoCodigo(app);
    }
}

} // namespace tpv
