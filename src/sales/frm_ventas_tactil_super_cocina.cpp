// The sales screen's kitchen key, its automatic send, and the drawer key.
#include "sales/frm_ventas_tactil_super.h"

#include "access/llave_dallas.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "printing/cajon_dinero.h"
#include "printing/spool_impresora.h"
#include "state/ajustes_terminal.h"
#include "sales/envio_cocina.h"

#include <QTimer>

namespace tpv {

namespace {

const QString kProductosEnviados = QStringLiteral("Productos en su lugar de Preparación");

} // namespace

void FrmVentasTactilSuper::CmdCocina_Click()
{
    if (GuardaLlaveDallas(m_app))
        return;
    if (!TimerMensajeCocina) {
        // One-shot: the notice comes once the send has returned to the screen.
        TimerMensajeCocina = new QTimer(this);
        TimerMensajeCocina->setObjectName(QStringLiteral("TimerMensajeCocina"));
        TimerMensajeCocina->setSingleShot(true);
        TimerMensajeCocina->setInterval(250);
        connect(TimerMensajeCocina, &QTimer::timeout, this, [this] { AvisoTemporal(m_app, kProductosEnviados); });
    }
    try {
        AccionesEnvioCocina acciones;
        acciones.MuestraMensajeEnviado = [this] {
            // Only a send whose lines all reached their places says so.
            if (m_app.state<EstadoEnvioCocina>().LugaresSinEnviar.isEmpty())
                TimerMensajeCocina->start();
        };
        acciones.MarcaGridEnviado = [this] { Cargagrid(); };
        EnvioPreparacion(m_app, acciones);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("CmdCocina_Click ") + TextoError(e));
    }
    RefrescaControles();
}

void FrmVentasTactilSuper::EnvioAutococina()
{
    AccionesEnvioCocina acciones;
    acciones.MarcaGridEnviado = [this] { Cargagrid(); };
    tpv::EnvioAutococina(m_app, acciones);
}

void FrmVentasTactilSuper::CmdCaja_Click()
{
    if (GuardaLlaveDallas(m_app))
        return;
    const auto &aj = m_app.state<AjustesTerminal>();
    // A drawer printer that cannot be opened has been reported already.
    const bool impresora = EsImpresoraTicket(aj.PuertoCajon) || aj.TicketDefWindows;
    if (!AbreCajonDinero(m_app) && !impresora)
        Aviso(m_app, QStringLiteral("No se ha podido abrir el cajón"));
    RefrescaControles();
}

} // namespace tpv
