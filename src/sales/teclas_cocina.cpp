#include "sales/teclas_cocina.h"

#include "rights/clave_operacion.h"
#include "access/llave_dallas.h"
#include "core/apertura_cajon.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "printing/cajon_dinero.h"
#include "printing/spool_impresora.h"
#include "kitchen/envio_cocina.h"
#include "sales/caja_codigo.h"
#include "sales/frm_tipo_cajon.h"
#include "sales/frm_ventas_tactil_super.h"
#include "services/eventos_camaras.h"
#include "state/ajustes_caja.h"
#include "state/estado_cajon.h"
#include "ui/touch_button.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/ajustes_impresoras.h"

#include <QTimer>

namespace tpv {

namespace {

const QString kProductosEnviados = QStringLiteral("Productos en su lugar de Preparación");

void CmdCocina_Click(App &app, FrmVentasTactilSuper &pantalla, QTimer &mensaje)
{
    if (GuardaLlaveDallas(app))
        return;
    try {
        AccionesEnvioCocina acciones;
        acciones.MuestraMensajeEnviado = [&app, &mensaje] {
            // Only a send whose lines all reached their places says so.
            if (app.state<EstadoEnvioCocina>().LugaresSinEnviar.isEmpty())
                mensaje.start();
        };
        acciones.MarcaGridEnviado = [&pantalla] { pantalla.Cargagrid(); };
        EnvioPreparacion(app, acciones);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("CmdCocina_Click ") + TextoErrorRegistro(e));
    }
    pantalla.RefrescaControles();
}

void CmdCaja_Click(App &app, FrmVentasTactilSuper &pantalla)
{
    if (GuardaLlaveDallas(app))
        return;
    if (app.state<EstadoCajon>().ConCajonAuto) {
        // The cash machine's dialog checks the right and counts by itself.
        FRmTipoCajon tipo(app, &pantalla);
        app.dialogs().show(tipo);
    } else {
        // A press on the drawer counts as someone at the till.
        pantalla.ReiniciaSalvapantallas();
        AbreCajonManual(app, [&pantalla] { pantalla.CmdOperador->click(); });
    }
    pantalla.RefrescaControles();
    PonerFocoCodigo(app);
}

} // namespace

bool AbreCajonConPermiso(App &app, const std::function<void()> &antes)
{
    const auto &venta = app.state<EstadoVenta>();
    const QString operador = venta.CodigoOperadorActual;
    const bool permitido = !DebePedirClave(app, operador, QStringLiteral("C_CAJON_M"))
        || PideClaveOperacion(app, operador, QStringLiteral("C_CAJON_M"), QStringLiteral("Permisos abrir cajón "));
    if (!permitido)
        return false;
    if (antes)
        antes();
    // The opening is recorded before the pulse, so no opening goes
    // uncounted; without its record the drawer stays shut.
    if (!GrabaAperturaCajon(app))
        return false;
    // A drawer printer that cannot be opened has been reported already; a
    // till without a drawer, or whose drawer program is not installed, has
    // nothing to open and is not told it failed.
    const QString puerto = app.state<AjustesDispositivos>().PuertoCajon;
    const bool impresora = EsImpresoraTicket(puerto) || app.state<AjustesImpresoras>().TicketDefWindows;
    if (puerto.trimmed().isEmpty() && !impresora)
        EscribeLog(app, QStringLiteral("Apertura de cajón sin cajón configurado"));
    else if (AbreCajonDinero(app) == AperturaDinero::Fallo && !impresora)
        Aviso(app, QStringLiteral("No se ha podido abrir el cajón"));
    const QString caja = app.state<AjustesCaja>().CajaDefecto;
    EnviaEventoCamaras(app, 9,
                       {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                        QStringLiteral("Aper.Cajon"), venta.NombreOperadorActual, venta.MesaActual, venta.MesaActual, caja,
                        QStringLiteral("Apertura Cajon")});
    return true;
}

bool AbreCajonManual(App &app, const std::function<void()> &cambiaOperador)
{
    bool abierto = false;
    try {
        const bool pideOperador = app.state<AjustesPantallaVentas>().PedirOperadorCaja;
        abierto = AbreCajonConPermiso(app, [&] {
            if (pideOperador)
                cambiaOperador();
            EscribeLog(app, QStringLiteral("Abrimos cajon manual"));
        });
        if (pideOperador)
            cambiaOperador();
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Error apertura caja ") + TextoErrorRegistro(e));
    }
    return abierto;
}

void ConectaTeclasCocina(App &app, FrmVentasTactilSuper &pantalla)
{
    // One-shot: the notice comes once the send has returned to the screen.
    auto *mensaje = new QTimer(&pantalla);
    mensaje->setObjectName(QStringLiteral("TimerMensajeCocina"));
    pantalla.TimerMensajeCocina = mensaje;
    mensaje->setSingleShot(true);
    mensaje->setInterval(250);
    QObject::connect(mensaje, &QTimer::timeout, &pantalla, [&app] { AvisoTemporal(app, kProductosEnviados); });
    QObject::connect(pantalla.CmdCocina, &QAbstractButton::clicked, &pantalla,
                     [&app, &pantalla, mensaje] { CmdCocina_Click(app, pantalla, *mensaje); });
    QObject::connect(pantalla.CmdCaja, &QAbstractButton::clicked, &pantalla,
                     [&app, &pantalla] { CmdCaja_Click(app, pantalla); });
}

void EnvioAutococinaPantalla(App &app, FrmVentasTactilSuper &pantalla)
{
    AccionesEnvioCocina acciones;
    // An automatic send that delivered says so as the key's send does.
    if (auto *mensaje = pantalla.TimerMensajeCocina)
        acciones.MuestraMensajeEnviado = [&app, mensaje] {
            if (app.state<EstadoEnvioCocina>().LugaresSinEnviar.isEmpty())
                mensaje->start();
        };
    acciones.MarcaGridEnviado = [&pantalla] { pantalla.Cargagrid(); };
    EnvioAutococina(app, acciones);
}

void EnvioAutococinaVenta(App &app)
{
    if (auto *pantalla = app.state<PantallaVentasCargada>().Pantalla)
        EnvioAutococinaPantalla(app, *pantalla);
    else
        EnvioAutococina(app);
}

} // namespace tpv
