/*
 * Polls the cash machine's answer folder on a timer and files away or books the answers it finds.
 * Each tick of Timer1 first does the machine's periodic chores, then scans the folder, hands the
 * files to TrataRespuestaCajon and starts the timer again. The first letter and the ending of a
 * file name decide its fate; finished sale answers go to TrataCobroSinEspera, which archives
 * before it books. The single monitor is owned by the App state, and the free functions at the end
 * create, pause, resume and destroy it.
 */
#include "payment/frm_control_cajon_auto.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "core/totales_documento.h"
#include "payment/marco_cajon.h"
#include "payment/movimientos_cajon.h"
#include "payment/pago_cajon.h"
#include "payment/programa_cajon.h"
#include "payment/control_cajon.h"
#include "payment/tarjetas_tratadas.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/parametros_filas_creadas.h"
#include "platform/wait.h"

#include <QElapsedTimer>
#include "state/parametros_cobro.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/estado_cajon.h"
#include "state/estado_pantalla_ventas.h"
#include "ui/temporizador.h"
#include "core/servicios.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cmath>
#include <memory>

namespace tpv {

namespace {

struct MonitorCajonAbierto {
    std::unique_ptr<Frm_ControlCajonAuto> monitor;
};

// An interval of 7 gives 4, 5 gives 2, and 1 would give 0 but is raised to 1.
int mitad(int intervalo)
{
    // Half of the interval, halves to the even number; a pace of at least
    // one millisecond keeps the timer turning.
    return std::max(1, int(std::nearbyint(intervalo / 2.0)));
}

} // namespace

namespace {

// The clock is invalid until first started, so the first tick with the automatic machine on does
// the review at once.
struct RevisionPendientesCajon {
    QElapsedTimer Ultima;
};

} // namespace

Frm_ControlCajonAuto::Frm_ControlCajonAuto(App &app)
    : QWidget(nullptr, Qt::Tool)
    , m_app(app)
{
    setObjectName(QStringLiteral("Frm_ControlCajonAuto"));
    resize(9, 7);
    Timer1 = ui::Temporizador(this, QStringLiteral("Timer1"), &Frm_ControlCajonAuto::Timer1_Timer);
    // Single shot, so a tick is not repeated by itself while its scan is still running; the scan
    // starts the next one when it ends.
    Timer1->setSingleShot(true);
    RevisandoCarpeta = 0;
    AseguraRutaCarpetas(app, CarpetaRespuestaCajon(app));
    Timer1->setInterval(std::max(1, app.state<AjustesCajonAutomatico>().IntervaloCajon));
    Timer1->start();
}

void Frm_ControlCajonAuto::Timer1_Timer()
{
    Timer1->stop();
    const auto &c = m_app.state<EstadoCajon>();
    const QString tipo = m_app.state<ParametrosCobro>().CajonTipo;
    if (c.ConCajonAuto && m_app.state<AjustesCajonAutomatico>().CajonServidor) {
        if (tipo == u"4" || tipo == u"6" || tipo == u"8" || tipo == u"9")
            MirarSiHayMovStaker(m_app);
        if (tipo == u"3" || tipo == u"4") {
            // Starting from 0, the counter rises on 101 ticks and the next one resets it, so type
            // 3 gets its process check on one tick in 102.
            if (ContadorVigilancia <= 100) {
                ++ContadorVigilancia;
            } else {
                ContadorVigilancia = 0;
                if (tipo == u"3")
                    VigilaProcesoCajon3(m_app);
            }
        }
    }
    // Late answers and failed imbalance bookings, about once a second.
    if (auto &ultimo = m_app.state<RevisionPendientesCajon>().Ultima;
        c.ConCajonAuto && (!ultimo.isValid() || ultimo.elapsed() >= 1000)) {
        ultimo.start();
        ReintentaDescuadresPendientes(m_app);
        AtiendeRespuestasTardiasCajon(m_app);
    }
    // A tick that comes while a scan is under way, for instance after ReanudaMonitorCajon, leaves
    // without starting the timer; the running scan does that at its end.
    if (RevisandoCarpeta != 0)
        return;
    RevisandoCarpeta = 1;
    RevisaCarpetaCajon(CarpetaRespuestaCajon(m_app));
}

void Frm_ControlCajonAuto::RevisaCarpetaCajon(const QString &carpeta)
{
    const QDir dir(carpeta);
    // An unusable folder is requested again and retried after five seconds. The flag must be
    // cleared here too, or later ticks would stop at the guard in Timer1_Timer.
    if (carpeta.isEmpty() || !dir.exists() || !dir.isReadable()) {
        AseguraRutaCarpetas(m_app, carpeta);
        Timer1->setInterval(5000);
        RevisandoCarpeta = 0;
        Timer1->start();
        return;
    }
    // The list is taken once, so a file that arrives during the scan waits for the next tick.
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files, QDir::NoSort)) {
        platform::sleepKeepingAlive(0);
        if (!f.exists())
            continue;
        TrataRespuestaCajon(f);
    }
    // After a scan the pause is half the configured interval: 500 gives 250 milliseconds. The full
    // interval is used only before the first tick.
    Timer1->setInterval(mitad(m_app.state<AjustesCajonAutomatico>().IntervaloCajon));
    Timer1->start();
    RevisandoCarpeta = 0;
}

void Frm_ControlCajonAuto::TrataRespuestaCajon(const QFileInfo &fichero)
{
    const QString nombre = fichero.fileName();
    const QString carpeta = fichero.absolutePath();
    auto &c = m_app.state<EstadoCajon>();
    const int punto = nombre.indexOf(u'.');
    // Covers both a name without a dot, where the index is -1, and one that begins with a dot,
    // where it is 0.
    if (punto <= 0) {
        // No key can be cut out of the name.
        EscribeLog(m_app, QStringLiteral("Erro al registrar el cobro del doc ") + nombre);
        EscribeLog(m_app, QStringLiteral("Eliminamos el documento"));
        GuardaCopiaCajon(m_app, nombre, carpeta);
        return;
    }
    // The ending is everything after the first dot, so V123.OK.TMP ends in OK.TMP and is not taken
    // as a finished answer.
    const QString final = nombre.mid(punto + 1).toUpper();
    const QString letra = nombre.left(1).toUpper();
    const QString mayus = nombre.toUpper();
    if (mayus.contains(QStringLiteral("COBRO PEDIDOS"))) {
        c.PedidosEnCurso = true;
        const QString equipo = u'(' + m_app.state<EstadoPantallaVentas>().NombreEquipo.toUpper() + u')';
        // An order answer that does not name this computer in brackets is left in the folder
        // untouched.
        if (!mayus.contains(equipo)) {
            c.PedidosEnCurso = false;
            return;
        }
    }
    // An order payment of this till being waited for: its answer is left to
    // the wait, which books the collection from it.
    if (letra == u"V" && mayus.contains(QStringLiteral("COBRO PEDIDOS")) && c.EstadoCobroPedidos == u"Tratando"
        && (final == u"OK" || final == u"KO"))
        return;
    if (final == u"CD") {
        GuardaCopiaCajon(m_app, nombre, carpeta);
        return;
    }
    // Only C and N answers are filed on a KO; one with another letter, such as V, stays in the
    // folder.
    if (final == u"KO") {
        if (letra == u"C") {
            EscribeLog(m_app, QStringLiteral("borramos acceso menu k"));
            GuardaCopiaCajon(m_app, nombre, carpeta);
        } else if (letra == u"N") {
            EscribeLog(m_app, QStringLiteral("borramos envio billetes staker k"));
            GuardaCopiaCajon(m_app, nombre, carpeta);
        }
        return;
    }
    const QString tipo = m_app.state<ParametrosCobro>().CajonTipo;
    if (tipo.size() != 1 || tipo[0] < u'1' || tipo[0] > u'9' || final != u"OK")
        return;
    if (letra == u"C") {
        EscribeLog(m_app, QStringLiteral("borramos acceso menu "));
        GuardaCopiaCajon(m_app, nombre, carpeta);
    } else if (letra == u"N") {
        EscribeLog(m_app, QStringLiteral("borramos envio billetes staker"));
        GuardaCopiaCajon(m_app, nombre, carpeta);
    } else if (letra == u"V") {
        TrataCobroSinEspera(fichero);
    }
}

// The document is the text between the first letter and the first dot: VT000123.OK gives T000123.
// When either opening test fails, the file stays in place and the next scan looks at it again.
void Frm_ControlCajonAuto::TrataCobroSinEspera(const QFileInfo &fichero)
{
    const QString nombre = fichero.fileName();
    QString documento = nombre.mid(1, nombre.indexOf(u'.') - 1);
    // Not handed over without waiting: a waiting payment takes it.
    if (!EsTarjetaTratada(m_app, documento) || !RespuestaVentaCompletaCajon(m_app, fichero.filePath()))
        return;
    // Out of the answer folder first, registered as paid: what follows is
    // done once, whatever fails on the way.
    GuardaCopiaCajon(m_app, nombre, fichero.absolutePath());
    // If the file is still in the folder the archiving failed, and booking it now would let the
    // next scan book it again. The document stays registered, so the whole step is retried.
    if (QFileInfo::exists(fichero.filePath())) {
        EscribeLog(m_app, QStringLiteral("No se puede archivar la respuesta del cajón ") + nombre);
        return;
    }
    QuitaTarjetaTratada(m_app, documento);
    const QString archivada = m_app.folder().file(QStringLiteral("seg_CAJON/") + nombre);
    const QString clave = nombre.mid(1, nombre.indexOf(u'.') - 1);
    auto &c = m_app.state<EstadoCajon>();
    try {
        if (!RegistraRespuestaPagoCajon(m_app, archivada, clave))
            return;
        // The amounts are read from EstadoCajon only after the answer has been registered without
        // failure.
        GrabaCobroManual(m_app, documento, TextoNumero(DeCentimos(c.ImporteEntregadoCajon)),
                         TextoNumero(DeCentimos(c.ImporteCambioCajon)), false, 0, false, QString());
    } catch (const std::exception &e) {
        // The answer is already archived, so a failed booking is not retried by a later scan; the
        // log entry names the document.
        EscribeLog(m_app, QStringLiteral("Erro al registrar el cobro del doc ") + documento + u' ' + TextoErrorRegistro(e));
        return;
    }
    // Reached only when the booking succeeded, so the sales screen is not told of a collection
    // that was not stored.
    if (m_app.state<ParametrosFilasCreadas>().CajonImpCobro)
        Servicio<AccionesPantallaVentas>(m_app).DocumentoCobradoCajon(
            m_app, documento, TextoNumero(DeCentimos(c.ImporteEntregadoCajon)), TextoNumero(DeCentimos(c.ImporteCambioCajon)));
}

// A second call keeps the monitor already there, so two never poll the same folder. Building it is
// enough to start the polling.
void MuestraMonitorCajon(App &app, QWidget *)
{
    auto &m = app.state<MonitorCajonAbierto>().monitor;
    if (!m)
        m = std::make_unique<Frm_ControlCajonAuto>(app);
}

void ReanudaMonitorCajon(App &app)
{
    if (auto *m = MonitorCajon(app))
        m->Timer1->start();
}

void DetieneMonitorCajon(App &app)
{
    if (auto *m = MonitorCajon(app))
        m->Timer1->stop();
}

void CierraControlCajonAuto(App &app)
{
    // Destroying the monitor also destroys its child timer; from then on MonitorCajon returns
    // null, and pausing or resuming does nothing.
    app.state<MonitorCajonAbierto>().monitor.reset();
}

// The pointer is borrowed: the App state keeps ownership, and it is null before the monitor is
// created and after it is closed.
Frm_ControlCajonAuto *MonitorCajon(App &app)
{
    return app.state<MonitorCajonAbierto>().monitor.get();
}

} // namespace tpv
