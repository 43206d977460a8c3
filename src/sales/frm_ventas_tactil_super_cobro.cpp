// The sales screen's pay keys: the pay key CmdF12 (payment screen, then the
// sale stored) and the quick cash key FpContado, the total button shown
// after a payment, and the move to the next table.
#include "sales/frm_ventas_tactil_super.h"
#include "sales/teclas_cocina.h"

#include "access/boton_operador.h"
#include "access/llave_dallas.h"

#include "printing/visor_totales.h"
#include "core/app.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "documents/opciones.h"
#include "printing/visor_cliente.h"
#include "sales/abrir_mesa.h"
#include "sales/caja_codigo.h"
#include "sales/cierre_venta.h"
#include "kitchen/envio_cocina.h"
#include "orders/mesa_abierta.h"
#include "sales/total_mesa.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "ui/escala_diseno.h"
#include "ui/pulsaciones.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "core/servicios.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>

namespace tpv {

namespace {

// The order grid under the sale's total key: its repaints, held while the
// key covers it (Cargagrid), come back on as soon as the key is hidden,
// moved or resized, whoever hides it.
class TapaRejilla : public QObject
{
public:
    TapaRejilla(QObject *padre, QWidget *rejilla) : QObject(padre), m_rejilla(rejilla) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            if (m_rejilla && !m_rejilla->updatesEnabled())
                m_rejilla->setUpdatesEnabled(true);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_rejilla;
};

} // namespace

void FrmVentasTactilSuper::conectaCobro()
{
    FpbTotal = new ui::TouchButton(FrameCentrado);
    FpbTotal->setObjectName(QStringLiteral("FpbTotal"));
    ui::ColocaDiseno(*FpbTotal, ui::RectDiseno(*Prueba));
    ui::AgrandaLetraDiseno(*FpbTotal, 22, true);
    FpbTotal->hide();
    FpbTotal->installEventFilter(new TapaRejilla(FpbTotal, Prueba));
    connect(FpbTotal, &QAbstractButton::clicked, this, &FrmVentasTactilSuper::FpbTotal_Click);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &FrmVentasTactilSuper::Timer2_Timer);

    ui::ConectaPulsaciones(this, {{CmdF12, &FrmVentasTactilSuper::CmdF12_Click},
                                  {CmdParcial, &FrmVentasTactilSuper::CmdParcial_Click},
                                  {FpContado, &FrmVentasTactilSuper::FpContado_Click}});
}

void FrmVentasTactilSuper::MuestraFpbTotal(bool mostrar)
{
    // The panel lies over the grid: a table left with lines (a partial
    // payment, the bar's table in memory) keeps them in sight.
    if (mostrar && m_app.state<EstadoVenta>().SiguienteLinea > 1)
        mostrar = false;
    tpv::MuestraBotonTotal(m_app, mostrar);
    if (mostrar) {
        // Raised while still hidden: showing it repaints it once, on top.
        FpbTotal->setCaption(m_app.state<TotalesPantallaVentas>().FpbTotal);
        FpbTotal->raise();
        FpbTotal->show();
        Timer2->start(15000);
    } else {
        FpbTotal->hide();
        Timer2->stop();
    }
}

void FrmVentasTactilSuper::FpbTotal_Click()
{
    FpbTotal->hide();
    m_app.state<TotalesPantallaVentas>().FpbTotalVisible = false;
    BorraVisor(m_app);
}

void FrmVentasTactilSuper::Timer2_Timer()
{
    Timer2->stop();
    FpbTotal_Click();
}

void FrmVentasTactilSuper::CmdF12_Click()
{
    // New lines go to the kitchen by themselves before the table is paid,
    // claimed under the table's lock: a table another till settled first
    // sends and pays nothing.
    EnvioAutococinaPantalla(m_app, *this);
    if (MesaVaciadaAlEnviar(m_app)) {
        trasCobro(FinCierre::MesaVaciada);
        return;
    }
    const bool sinEnviar = HayAlgoNuevoEnLaComanda(m_app);
    // The key reader's hidden exit sequence changes the operator instead.
    if (GuardaLlaveDallas(m_app))
        return;
    MuestraFpbTotal(false);
    TmrTarifa->stop();
    RefrescaControles();
    trasCobro(AvisaMesaVaciadaAlCobrar(m_app, CobraMesa(m_app), sinEnviar));
}

void FrmVentasTactilSuper::FpContado_Click()
{
    // The orders table is refused before its dishes go to the kitchen.
    if (RechazaMesaPedidos(m_app)) {
        PonerFocoCodigo(m_app);
        return;
    }
    EnvioAutococinaPantalla(m_app, *this);
    if (MesaVaciadaAlEnviar(m_app)) {
        trasCobro(FinCierre::MesaVaciada);
        return;
    }
    const bool sinEnviar = HayAlgoNuevoEnLaComanda(m_app);
    MuestraFpbTotal(false);
    TmrTarifa->stop();
    RefrescaControles();
    trasCobro(AvisaMesaVaciadaAlCobrar(m_app, CobraContado(m_app), sinEnviar));
}

void FrmVentasTactilSuper::SonicCobroTarjetas_Click()
{
    // What only the payment screen settles goes to the pay key first, on
    // the orders table too.
    if (IntentaPaso(m_app, QStringLiteral("Error pago tarjetas "), [&] { return TarjetaSoloPorPantallaCobro(m_app); })
            .valorO(false)) {
        CmdF12_Click();
        return;
    }
    // The orders table is refused before its dishes go to the kitchen.
    if (RechazaMesaPedidos(m_app)) {
        PonerFocoCodigo(m_app);
        return;
    }
    EnvioAutococinaPantalla(m_app, *this);
    if (MesaVaciadaAlEnviar(m_app)) {
        trasCobro(FinCierre::MesaVaciada);
        return;
    }
    const bool sinEnviar = HayAlgoNuevoEnLaComanda(m_app);
    MuestraFpbTotal(false);
    TmrTarifa->stop();
    RefrescaControles();
    trasCobro(AvisaMesaVaciadaAlCobrar(m_app, CobraTarjeta(m_app), sinEnviar));
}

void FrmVentasTactilSuper::CmdParcial_Click()
{
    if (RechazaCobroParcial(m_app)) {
        PonerFocoCodigo(m_app);
        return;
    }
    EnvioAutococinaPantalla(m_app, *this);
    if (MesaVaciadaAlEnviar(m_app)) {
        trasCobro(FinCierre::MesaVaciada);
        return;
    }
    const bool sinEnviar = HayAlgoNuevoEnLaComanda(m_app);
    if (GuardaLlaveDallas(m_app))
        return;
    MuestraFpbTotal(false);
    TmrTarifa->stop();
    RefrescaControles();
    const FinCierre fin = AvisaMesaVaciadaAlCobrar(m_app, CobraParcial(m_app), sinEnviar);
    // The table stays open with what is left of it.
    if (fin == FinCierre::Cobrada) {
        LblUltimaVenta->setText(m_app.state<EstadoCierreVenta>().LblUltimaVenta);
        LblUltimaVenta->show();
        MuestraFpbTotal(true);
        rotulaOperadorTrasCobro();
    }
    if (fin == FinCierre::SinLineas)
        abreMesa(m_app.state<AjustesCaja>().MesaDefecto, true);
    else
        IntentaPaso(m_app, QStringLiteral("Cargagrid "), [&] { Cargagrid(); });
    TmrTarifa->start();
    RefrescaControles();
    PonerFocoCodigo(m_app);
}

void FrmVentasTactilSuper::rotulaOperadorTrasCobro()
{
    // After a settled sale the labels name the operator who goes on selling.
    const QString &nombre = m_app.state<EstadoVenta>().NombreOperadorActual;
    LblCamarero->setText(QStringLiteral("Operador -> ") + nombre);
    Label2->setText(nombre);
}

void FrmVentasTactilSuper::trasCobro(FinCierre fin, bool aMesaDefecto)
{
    auto &venta = m_app.state<EstadoVenta>();
    const auto recarga = [this] {
        QString mesa = m_app.state<EstadoVenta>().MesaActual;
        IntentaPaso(m_app, QStringLiteral("RecargaMesa "), [&] { RecargaMesa(m_app, mesa); });
        IntentaPaso(m_app, QStringLiteral("Cargagrid "), [&] { Cargagrid(); });
    };
    switch (fin) {
    case FinCierre::Cobrada: {
        const auto &cierre = m_app.state<EstadoCierreVenta>();
        LblUltimaVenta->setText(cierre.LblUltimaVenta);
        LblUltimaVenta->show();
        IntentaPaso(m_app, QStringLiteral("Cargagrid "), [&] { Cargagrid(); });
        const QString mesaDefecto = m_app.state<AjustesCaja>().MesaDefecto;
        const auto &pg = m_app.state<ParametrosPantallaVentas>();
        const bool plano = m_app.state<AjustesPantallaVentas>().CobrarPlaning;
        if (!aMesaDefecto && pg.EsTienda && pg.TiendaOperMesa) {
            // Each operator of the shop sells on his own table: he stays on
            // it, or is asked for when the sales end on the plan.
            if (plano)
                CmdOperador_click(m_app);
            else
                abreMesa(venta.MesaActual, true);
        } else if (!aMesaDefecto && pg.EsHospital) {
            // A bed's sales go on on the same bed.
            abreMesa(venta.MesaActual, true);
        } else if (!aMesaDefecto && plano) {
            if (pg.Salvapantallas < 30)
                SolicitaOperador();
            CmdPlaning_Click();
        } else {
            if (!aMesaDefecto && pg.Salvapantallas < 30)
                SolicitaOperador();
            if (!ReabreMesaBarraEnMemoria(m_app, mesaDefecto))
                abreMesa(mesaDefecto, true);
        }
        MuestraFpbTotal(true);
        rotulaOperadorTrasCobro();
        break;
    }
    case FinCierre::SinLineas:
        abreMesa(m_app.state<AjustesCaja>().MesaDefecto, true);
        break;
    case FinCierre::Aparcada:
        IntentaPaso(m_app, QStringLiteral("HayAlgoEnParking"), [&] { ActualizaAparcados(); });
        abreMesa(m_app.state<AjustesCaja>().MesaDefecto, true);
        break;
    case FinCierre::MesaVaciada:
        IntentaPaso(m_app, QStringLiteral("Cargagrid "), [&] { Cargagrid(); });
        break;
    case FinCierre::Fallida:
        recarga();
        break;
    case FinCierre::Cancelada:
        break;
    }
    (void)venta;
    TmrTarifa->start();
    RefrescaControles();
    PonerFocoCodigo(m_app);
}

} // namespace tpv
