/*
 * Sends the cameras their erase events once a wait has run out on the sales screen. The timer must
 * be connected first; a later request then starts the wait, and the tick does the sending. A tick
 * stopped by one of its opening conditions leaves the timer running, so the erase is tried again
 * one interval later.
 */
#include "sales/borrado_camaras.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/reconexion.h"
#include "services/enlace_camaras.h"
#include "services/eventos_camaras.h"
#include "sales/frm_ventas_tactil_super.h"
#include "state/ajustes_caja.h"
#include "state/estado_camaras.h"
#include "state/parametros_cobro.h"

#include <QTimer>

namespace tpv {

namespace {

constexpr short kEventoBorradoPantalla = 24;

// One "BorradoPantalla" event with the description given.
void enviaBorrado(App &app, const QString &descripcion)
{
    const QString cero = QStringLiteral("0");
    EnviaEventoCamaras(app, kEventoBorradoPantalla,
                       {cero, cero, cero, cero, descripcion, cero, cero, cero, app.state<AjustesCaja>().CajaDefecto,
                        QStringLiteral("BorradoPantalla")});
}

} // namespace

void ConectaTmrCamara(App &app, FrmVentasTactilSuper &pantalla)
{
    pantalla.TmrCamara = new QTimer(&pantalla);
    pantalla.TmrCamara->setObjectName(QStringLiteral("TmrCamara"));
    pantalla.TmrCamara->setInterval(kEsperaBorradoCamaras);
    // The screen is both parent and context, so timer and connection end with it; app is held by
    // reference and must outlive them.
    QObject::connect(pantalla.TmrCamara, &QTimer::timeout, &pantalla, [&app, &pantalla] { TmrCamara_Timer(app, pantalla); });
}

void ProgramaBorradoCamaras(App &app)
{
    FrmVentasTactilSuper *pantalla = app.state<PantallaVentasCargada>().Pantalla;
    if (!pantalla || !pantalla->TmrCamara || !app.state<EstadoCamaras>().ConCamaras)
        return;
    // Starting a running timer begins the wait again, so a new request postpones a pending erase.
    pantalla->TmrCamara->start(kEsperaBorradoCamaras);
}

void TmrCamara_Timer(App &app, FrmVentasTactilSuper &pantalla)
{
    // Only while the sales screen itself is the active one.
    if (app.dialogs().depth() != 0 || !app.state<EstadoCamaras>().ConCamaras
        || !app.state<EstadoReconexion>().ConexionActiva)
        return;
    if (pantalla.TmrCamara)
        pantalla.TmrCamara->stop();
    IntentaPaso(app, QStringLiteral("tmrcamara_timer "), [&] {
        const auto &cobro = app.state<ParametrosCobro>();
        if (cobro.CamaraBorraLinea) {
            const int lineas = cobro.CamaraLineasTexto;
            // With 4 lines, kind 0 sends one event, "BORRARPANTALLA4", and kind 2 sends four
            // events of two blanks.
            if (cobro.CamaraSegurTipo == 0) {
                enviaBorrado(app, QStringLiteral("BORRARPANTALLA") + QString::number(lineas));
            } else if (cobro.CamaraSegurTipo == 2) {
                for (int i = 0; i < lineas; ++i)
                    enviaBorrado(app, QStringLiteral("  "));
            }
        }
        // Reached for every kind, also with line erasing off.
        ArrancaControlCamaras(app);
    });
}

} // namespace tpv
