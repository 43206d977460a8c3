// The start-up steps of the companion programs: the update offer and the
// updater's download launch; the central print, web and main servers, the
// web-menu servers, the card-payment program, the order and reservation
// connectors; the start form's restart of the cash machine's program.
#include "startup/tareas_arranque_pendientes.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/fechas.h"
#include "core/registro_diario.h"
#include "core/rutas_ficheros.h"
#include "core/servicios.h"
#include "core/sistema.h"
#include "payment/arranque_cajon.h"
#include "payment/programa_cajon.h"
#include "services/carta_web.h"
#include "services/programa_servidor.h"
#include "services/tareas_companeros.h"
#include "core/errores.h"
#include "state/estado_cajon.h"
#include "state/estado_tarjeta.h"
#include "state/parametros_cobro.h"
#include "core/mensajes.h"
#include "services/conectores.h"
#include "services/control_procesos.h"
#include "state/interruptores_inicio.h"
#include "state/intake_pagos_qr.h"
#include "core/error_programa.h"
#include "services/actualizador.h"
#include "startup/secuencia_arranque.h"

#include <QFileInfo>

#include <exception>

namespace tpv {

void OfreceActualizacion(App &app)
{
    if (HayActualizacionPendiente(app) && QFileInfo(ProgramaActualizador(app)).isFile()) {
        FRmActualizaDescargaMsg pregunta(app);
        pregunta.mensajetiempo = QStringLiteral("Hay una nueva versión , ¿desea descargarla?");
        app.dialogs().show(pregunta);
        // Only a version that checks is installed, after the closing steps;
        // the program then ends so the updater can replace its files.
        if (pregunta.Solucion && LanzaActualizacion(app)) {
            app.state<EstadoSecuenciaArranque>().CodigoSalida = 0;
            throw FinPrograma();
        }
    }
    LanzaDescargaActualizacion(app);
}

void ArrancaProgramasCentrales(App &app)
{
    // The print server runs straight from its program, never through a
    // written command file; a running copy of it is stopped first.
    const QString impresora = RutaEnCarpetaPrograma(app, QStringLiteral("centralimpresora.exe"));
    if (QFileInfo(impresora).isFile())
        ArrancaProgramaServidor(app, QString(), QStringLiteral("centralimpresora.exe"), QStringLiteral("centralimpresor"),
                                true);
    ArrancaProgramaServidor(app, QStringLiteral("web"), QStringLiteral("nginx.exe"), QString(), true);
    ArrancaProgramaServidor(app, QStringLiteral("servidor"), QStringLiteral("dozudarizir.exe"), QString(), true);
}

void ArrancaProgramasCartaWeb(App &app)
{
    ArrancaProgramaServidor(app, QStringLiteral("cartaweb/web"), QStringLiteral("nginx_carta.exe"), QString(), false);
    ArrancaProgramaServidor(app, QStringLiteral("cartaweb/servidor"), QStringLiteral("PalvoCartaServer.exe"), QString(), false);
}

ReinicioCajonInicio ProgramasReinicioCajon(const QString &tipo)
{
    const auto uno = [](const char *p) { return QStringList{QString::fromLatin1(p)}; };
    if (tipo == u"1")
        return {{}, 0, 0};
    if (tipo == u"2")
        return {{QStringLiteral("cashlogicpalvo.exe"), QStringLiteral("cashlogyconnector.exe")}, 5000, 1000};
    if (tipo == u"3")
        return {uno("cashguardpalvo.exe"), 1000, 1000};
    if (tipo == u"4")
        return {uno("palvoglory.exe"), 1000, 0};
    if (tipo == u"5")
        return {uno("palvoVne.exe"), 1000, 0};
    if (tipo == u"6")
        return {uno("palvoGunnebo.exe"), 1000, 0};
    if (tipo == u"7")
        return {uno("palvocashkeeper.exe"), 1000, 0};
    if (tipo == u"8")
        return {uno("palvocashAuto.exe"), 1000, 0};
    if (tipo == u"9")
        return {uno("palvoCCompact.exe"), 1000, 0};
    return {{}, -1, 0};
}

void ReiniciaCajonInicio(App &app)
{
    ReiniciaCajonInicio(app, QStringLiteral("Reiniciando sistema de canjon desde botoon inicio ..."));
}

void ReiniciaCajonInicio(App &app, const QString &lineaLog)
{
    app.state<EstadoDialogos>().TextoMensaje = QStringLiteral("Reiniciando sistema, espere por favor ...");
    frmmensajetiemposhow(app);
    EscribeLog(app, lineaLog);
    const ReinicioCajonInicio r = ProgramasReinicioCajon(app.state<ParametrosCobro>().CajonTipo.trimmed());
    if (r.esperaAntes < 0)
        return;
    VaciaCarpetasCajon(app);
    if (r.programas.isEmpty())
        return;
    for (const QString &p : r.programas)
        TerminaProceso(app, p);
    Espera(r.esperaAntes);
    ArrancaSistemaCajon(app);
    if (r.esperaDespues > 0)
        Espera(r.esperaDespues);
}

void ArrancaSistemaCajon(App &app)
{
    const QString tipo = app.state<ParametrosCobro>().CajonTipo;
    EscribeLog(app, QStringLiteral("Arrancando el sistema de control cajon Tipo ") + tipo);
    try {
        RegistraProcesosEnEjecucion(app);
        if (tipo.size() == 1 && tipo[0] >= u'2' && tipo[0] <= u'9')
            BuscaProcesoCajon(app, tipo);
    } catch (const std::exception &e) {
        app.state<EstadoCajon>().ConCajonAuto = false;
        EscribeLog(app, TextoErrorRegistro(e));
    }
}

void ArrancaProgramasOpcionales(App &app)
{
    const auto &interruptores = app.state<InterruptoresInicio>();
    auto &arranque = app.state<TareasCompaneros>();
    // The QR payments that arrive while the till waits at the login are
    // taken in as well.
    if (interruptores.ConImprimeQr)
        IntentaPaso(app, QStringLiteral("cajonZapperAuto "), [&] { Servicio<IntakePagosQr>(app).Muestra(app); });
    arranque.ProgramasCentralesArrancados = false;
    if (ExisteCarpetaWeb(app, true)) {
        ArrancaProgramasCentrales(app);
        arranque.ProgramasCentralesArrancados = true;
    }
    if (TengoCartaWeb(app) && (interruptores.ConCartaVirtualCompleta || interruptores.ConCartaVirtual))
        ArrancaProgramasCartaWeb(app);
    // The card-payment program, where it is installed; a missing one is no
    // news. A copy left running by an earlier start keeps the terminal, so
    // no second one is started beside it.
    if (app.state<EstadoTarjeta>().ConPagoTarjetas) {
        const QString tarjetas = RutaEnCarpetaPrograma(app, QStringLiteral("Cobrotarjetas.exe"));
        if (QFileInfo(tarjetas).isFile() && !EstaEnEjecucion(app, QFileInfo(tarjetas).fileName()))
            ArrancaCompanero(app, tarjetas, {}, app.folder().path(), false);
    }
    // The connectors serve the tills of the shared server database.
    if (!EsServidorSql(app))
        return;
    // The online orders are purged only where they are taken: an
    // installation that switched them off keeps the ones it has.
    if (interruptores.ConRepartoOnline) {
        try {
            BorraPedidosOnlineAntiguos(app);
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("Borrando pedidos antiguos ") + QString::fromUtf8(e.what()));
        }
        // A missing online-order connector is logged and switches the
        // online orders off, unless the web-shop connector takes them.
        TerminaProcesoExacto(app, QStringLiteral("ConectorDadiva.exe"));
        ArrancaConectorDadiva(app);
        if (ExisteConectorWooCommerce(app)) {
            TerminaProcesoExacto(app, QStringLiteral("ConectorWooCommerce.exe"));
            ArrancaConectorWooCommerce(app);
        }
    }
    if (interruptores.ConReservas && QFileInfo(app.folder().file(QStringLiteral("CoverManager"))).isDir()) {
        TerminaProcesoExacto(app, QStringLiteral("palvo.covermanager.exe"));
        ArrancaConectorCoverManager(app);
    }
}

} // namespace tpv
