/*
 * Runs the till's maintenance actions: reloading printers, restarting the delivery connector,
 * hiding the window behind a floating button and sending a web notice. Hiding is coordinated
 * through a marker file in the program folder, which both hiding functions write before starting
 * the button that watches it. Showing the button again works on the existing button and leaves the
 * marker alone.
 */
#include "documents/acciones_sistema.h"

#include "rights/clave_operacion.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/mensajes.h"
#include "core/errores.h"
#include "core/fechas.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "customers/frm_nuevo_cliente.h"
#include "services/avisos_web.h"
#include "services/conectores.h"
#include "services/programas_companeros.h"
#include "startup/recarga_parametros_locales.h"
#include "startup/impresoras_remotas.h"
#include "state/ajustes_caja.h"
#include "core/venta_abierta.h"
#include "state/interruptores_inicio.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include "ui/boton_flotante.h"

namespace tpv {

void RecargaImpresorasCocina(App &app)
{
    BorraPuertosRed(app);
    CargaImpresorasRemotas(app);
}

void ReiniciaImpresoraOpos(App &app)
{
    ArrancaProgramaQr(app);
    // The printer load can throw, so it runs as a guarded step; a failure there still lets the
    // local settings reload below.
    IntentaPaso(app, QStringLiteral("Recarga impresoras "), [&] { RecargaImpresorasCocina(app); });
    RecargaParametrosLocales(app);
}

void ReiniciaConectorDadiva(App &app, int esperaMs)
{
    // The setting governs only the stop; both waits and the start below run either way, so the
    // default 2000 ms delays the notice by at least four seconds.
    if (app.state<InterruptoresInicio>().ConRepartoOnline)
        TerminaProceso(app, QStringLiteral("Conectordadiva"));
    Espera(esperaMs);
    // Started as at start-up: its folders emptied, the shop and its token.
    ArrancaConectorDadiva(app);
    Espera(esperaMs);
    AvisoTemporal(app, QStringLiteral("Proceso realizado"));
}

namespace {

// The marker of the hide watch.
QString marcadorOculta(App &app)
{
    return app.folder().file(QStringLiteral("ocultame.dat"));
}

} // namespace

bool MinimizaPrograma(App &app, QWidget *pantalla)
{
    const QString operador = app.state<EstadoVenta>().CodigoOperadorActual;
    // The key is asked for only when this operator needs one for the right, and a refusal returns
    // before the marker is touched.
    if (DebePedirClave(app, operador, QStringLiteral("C_MINIMIZA"))
        && !PideClaveOperacion(app, operador, QStringLiteral("C_MINIMIZA"), QStringLiteral("Permisos para minimizar el programa")))
        return false;
    const QString marcador = marcadorOculta(app);
    if (!EscribeLineaFichero(QStringLiteral("Apaga"), marcador))
        return false;
    // Without a screen the marker still stands and the result is true, but no watch is started
    // here.
    if (pantalla)
        ui::BotonFlotante::De(pantalla, marcador)->Arranca();
    return true;
}

bool OcultaTrasOtroPrograma(App &app, QWidget *pantalla)
{
    const QString marcador = marcadorOculta(app);
    // An existing marker short-circuits the write, so failure is possible only when a new one is
    // needed.
    if (!QFileInfo::exists(marcador) && !EscribeLineaFichero(QStringLiteral("Apaga"), marcador))
        return false;
    if (pantalla)
        ui::BotonFlotante::De(pantalla, marcador)->Arranca();
    return true;
}

void MuestraBarraTareas(QWidget *pantalla)
{
    if (!pantalla)
        return;
    // The button is looked up by object name among the window's direct children; if none is found,
    // nothing happens.
    if (auto *vigia = pantalla->window()->findChild<ui::BotonFlotante *>(QStringLiteral("BotonFlotante"),
                                                                         Qt::FindDirectChildrenOnly))
        vigia->MuestraDeNuevo();
}

void EnviaMensajeWeb(App &app, QWidget *parent)
{
    if (!Pregunta(app, QStringLiteral("¿Enviar nuevo mensaje?")))
        return;
    // The notice keeps its first 200 characters, and the prompt takes as many.
    const auto texto = FrmNuevoCliente::pide(app, parent, QStringLiteral("Escriba el mensaje a enviar"), QString(), 200);
    // A missing answer is tested before the text is read; blanks alone count as empty, yet
    // accepted text is passed on untrimmed.
    if (!texto || texto->trimmed().isEmpty())
        return;
    if (!GrabaMensajeWeb(app, *texto))
        AvisoImportante(app, QStringLiteral("No se ha podido guardar el aviso. Vuelva a introducirlo"));
}

} // namespace tpv
