#include "payment/programa_cajon.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/movimientos_caja.h"
#include "platform/vb_format.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "core/rutas_protegidas.h"
#include "core/sistema.h"
#include "payment/contado_cajon.h"
#include "payment/frm_control_cajon_auto.h"
#include "payment/frm_opciones_cajon.h"
#include "payment/marco_cajon.h"
#include "payment/pago_cajon.h"
#include "core/anulaciones.h"
#include "platform/wait.h"
#include "services/control_procesos.h"
#include "state/parametros_cobro.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/parametros_moneda.h"
#include "state/estado_cajon.h"
#include "core/venta_abierta.h"
#include "core/rutas_ficheros.h"
#include "state/estado_arranque_cajon.h"
#include "ui/mensajes_pantalla.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

#include <cmath>

namespace tpv {

namespace {

void vaciaCarpeta(App &app, const QString &carpeta, const QString &destino)
{
    if (carpeta.isEmpty())
        return;
    const QDir dir(carpeta);
    if (!dir.exists())
        return;
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::NoSort)) {
        // Only the exchange's own command and answer files are moved.
        if (!EsFicheroProtocoloCajon(f.fileName()))
            continue;
        const QString nuevo = destino + f.fileName();
        QFile::remove(nuevo);
        if (!QFile::rename(f.absoluteFilePath(), nuevo))
            EscribeLog(app, QStringLiteral("No se puede mover ") + f.absoluteFilePath());
    }
}

QString tipoCajon(App &app) { return app.state<ParametrosCobro>().CajonTipo; }

void esperaProgramaCajon(int ms)
{
    PonPunteroEspera();
    platform::sleepKeepingAlive(ms);
    PonPunteroNormal();
}

void fallaArranque(App &app, const QString &ruta)
{
    const QString texto = QStringLiteral("No se ha podido arrancar el control del cajon en ") + ruta;
    CajaSistema(app, QMessageBox::Critical, QStringLiteral("El cajon automatico no funcionara"), texto);
    EscribeLog(app, texto);
    auto &c = app.state<EstadoCajon>();
    c.ConCajonAuto = false;
    c.FalloArranqueCajon = true;
}

} // namespace

bool EsFicheroProtocoloCajon(const QString &nombre)
{
    // A command letter, the exchange key, and ".txt" (command), ".OK" or ".KO" (answer).
    static const QRegularExpression protocolo(QStringLiteral("^[A-Za-z][A-Za-z0-9_-]*\\.(txt|ok|ko)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    return protocolo.match(nombre).hasMatch();
}

QStringList ProgramasCajonTipo(const QString &tipo)
{
    if (tipo == u"2")
        return {QStringLiteral("cashlogicpalvo.exe"), QStringLiteral("cashlogyconnector.exe")};
    const QString p = ProgramaCajon(tipo);
    return p.isEmpty() ? QStringList() : QStringList{p};
}

namespace {

} // namespace

namespace {

// After a visit to the CashGuard back office: a change of the machine's
// total is booked, once the operator confirms it.
void compruebaBackoffice(App &app)
{
    auto &c = app.state<EstadoCajon>();
    const QString signo = app.state<ParametrosMoneda>().SimboloMoneda;
    c.SaldoDespuesCajon = DameSaldoCajon(app);
    if (c.SaldoDespuesCajon == kSinSaldoCajon) {
        EscribeLog(app, QStringLiteral("El cajon devolvio error a la hora de entrar tras visitar el backoffice"));
        return;
    }
    if (c.SaldoAntesCajon == kSinSaldoCajon)
        return;
    const Centimos diferencia = c.SaldoAntesCajon - c.SaldoDespuesCajon;
    if (diferencia == 0)
        return;
    const Centimos antes = c.SaldoAntesCajon;
    c.SaldoAntesCajon = diferencia;
    auto &d = app.state<EstadoDialogos>();
    const QString texto = QStringLiteral("Saldo antes de salir del palvo ") + FormateaCentimos(antes) + u'€' + u'\r'
                          + QStringLiteral("Saldo despues salir del cashguard ") + FormateaCentimos(c.SaldoDespuesCajon)
                          + u'€' + u'\r'
                          + (diferencia > 0 ? QStringLiteral("¿Es correcto salida de ")
                                            : QStringLiteral("¿Es correcto entrada de "))
                          + FormateaCentimos(diferencia) + QStringLiteral("?)");
    EscribeLog(app, texto);
    app.state<EstadoFrmMensaje>().EsImportante = true;
    d.TipoMensaje = 2;
    d.TextoMensaje = texto;
    if (!MuestraMensaje(app)) {
        EscribeLog(app, QStringLiteral("Cancelador por operador"));
        return;
    }
    const double a = DeCentimos(std::abs(diferencia));
    const QString textoA = fmt::formatNumber(a, QString());
    const QDateTime ahora = app.clock().now();
    MovimientoCaja m;
    m.NCaja = app.state<AjustesCaja>().CajaDefecto;
    m.Importe = ACentimos(a);
    m.Fecha = ahora.date();
    m.Hora = ahora.time();
    if (diferencia > 0) {
        EscribeLog(app, QStringLiteral("Ajuste cajon por movimiento de salida backoffice CG") + textoA + u' ' + signo);
        m.TMOVIMI = QStringLiteral("MENU_CAJON");
        m.ENTRADA = false;
        m.Responsable = QStringLiteral("Movimiento desde BackofficeCG ") + textoA + u' ' + signo;
    } else {
        EscribeLog(app, QStringLiteral("Ajuste cajon por movimiento de entrada backoffice CG") + textoA + u' ' + signo);
        m.TMOVIMI = QStringLiteral("MENU_CASHLOGIC");
        m.ENTRADA = true;
        m.Responsable = QStringLiteral("Movimiento desde  BackofficeCG ") + textoA + u' ' + signo;
    }
    GrabaMovimientoCaja(app, m);
}

} // namespace

void GrabaDesactivaCajon(App &app)
{
    try {
        GrabaAnulacion(app, FilaAnulacionCaja(app, QStringLiteral("*** DESACTIVA cajon"), true, true));
    } catch (const std::exception &e) {
        Aviso(app, QStringLiteral("Fallo al guardar desactiva cajon") + u'\r' + TextoError(e));
    }
}

namespace {

// The folder a cash-machine setting names, relative paths from the program
// folder and a Windows drive from its root folder; unchecked.
QString RutaCarpetaCajon(App &app, const QString &ruta)
{
    QString r = RutaLocal(ruta.trimmed());
    if (r.isEmpty())
        return QString();
    static const QRegularExpression unidad(QStringLiteral("^[A-Za-z]:/?"));
    const auto m = unidad.match(r);
    if (m.hasMatch())
        r = RaizUnidad(app) + r.mid(m.capturedLength());
    else if (QFileInfo(r).isRelative())
        r = app.folder().file(r);
    return r;
}

} // namespace

QString CarpetaCajon(App &app, const QString &ruta)
{
    QString r = RutaCarpetaCajon(app, ruta);
    // A folder that is or holds the program's or a database's is no exchange folder.
    if (r.isEmpty() || !MotivoRutaProtegida(app, r).isEmpty())
        return QString();
    if (!r.endsWith(u'/'))
        r += u'/';
    return r;
}

void VaciaCarpetasCajon(App &app)
{
    const QString destino = app.folder().file(QStringLiteral("seg_CAJON")) + u'/';
    QDir().mkpath(destino);
    const auto &aj = app.state<AjustesCajonAutomatico>();
    // Said once here, at the machine's start; the exchange then finds no folder.
    const QString rutaOrdenes = RutaCarpetaCajon(app, aj.CajonRuta);
    const QString rutaRespuestas = RutaCarpetaCajon(app, aj.CajonRutaResult);
    RutaAjustePermitida(app, QStringLiteral("CAJON_RUTA"), rutaOrdenes);
    if (rutaRespuestas != rutaOrdenes)
        RutaAjustePermitida(app, QStringLiteral("CAJON_RUTA_RESULT"), rutaRespuestas);
    const QString ordenes = CarpetaCajon(app, aj.CajonRuta);
    const QString respuestas = CarpetaCajon(app, aj.CajonRutaResult);
    vaciaCarpeta(app, ordenes, destino);
    if (respuestas != ordenes)
        vaciaCarpeta(app, respuestas, destino);
}

int CierraProgramaCajon(App &app, QString &clave)
{
    const QString tipo = tipoCajon(app);
    const QString carpeta = CarpetaEnvioCajon(app);
    if (carpeta.isEmpty() || !QDir().mkpath(carpeta)) {
        PonPunteroNormal();
        return -1;
    }
    if (tipo == u"1") {
        PonPunteroNormal();
        return 0;
    }
    if (tipo.size() == 1 && tipo[0] >= u'3' && tipo[0] <= u'9')
        clave = QStringLiteral("_xpoxcag");
    try {
        // A stop command still waiting gets the line once more: a quit asked
        // again is told again, never dropped.
        const QString ruta = RutaComandoCajon(app, QStringLiteral("X"), clave);
        if (!ruta.isEmpty() && QFile::exists(ruta)) {
            QFile f(ruta);
            const QByteArray linea("1\r\n");
            if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(linea) != linea.size() || !f.flush()) {
                PonPunteroNormal();
                return -1;
            }
        } else {
            EscribeComandoCajon(app, QStringLiteral("X"), clave, {QStringLiteral("1")});
        }
    } catch (const std::exception &) {
        PonPunteroNormal();
        return -1;
    }
    PonPunteroNormal();
    return 0;
}

QString RutaConfigCajon(App &app)
{
    return app.folder().file(tipoCajon(app) == u"3" ? QStringLiteral("ConfigCashGuard.dat")
                                                     : QStringLiteral("ConfigCajon.dat"));
}

bool AgregaLineaConfigCajon(App &app, const QString &linea)
{
    QFile f(RutaConfigCajon(app));
    const QByteArray datos = linea.toLatin1() + "\r\n";
    const bool ok = f.open(QIODevice::WriteOnly | QIODevice::Append) && f.write(datos) == datos.size();
    PonPunteroNormal();
    return ok;
}

void EscribeConfigCajon(App &app)
{
    const auto &aj = app.state<AjustesCajonAutomatico>();
    QFile::remove(RutaConfigCajon(app));
    auto numero = [](const QString &t, const QString &defecto) {
        bool ok = false;
        t.trimmed().toDouble(&ok);
        return ok ? t.trimmed() : defecto;
    };
    const QStringList lineas{
        QStringLiteral("ENVIO@") + aj.CajonRuta,
        QStringLiteral("recepcion@") + (aj.CajonRutaResult.trimmed().isEmpty() ? aj.CajonRuta : aj.CajonRutaResult),
        aj.CajonBackground == u"0" ? QStringLiteral("BACKGROUND@N") : QStringLiteral("BACKGROUND@S"),
        QStringLiteral("SegundaPantalla@") + (aj.Pantalla2Cajon.trimmed().toUpper() == u"S" ? u'S' : u'N'),
        QStringLiteral("DimensionesPantalla@") + numero(aj.Pantalla2CajonX, QStringLiteral("15360")) + u','
            + numero(aj.Pantalla2CajonY, QStringLiteral("0")) + QStringLiteral(",800,600"),
        QStringLiteral("EnvioEstado@") + (aj.CajonEnvioEstado.isEmpty() ? QStringLiteral("0") : aj.CajonEnvioEstado),
        QStringLiteral("RutaBack@") + aj.RutaBackoffice,
    };
    for (const QString &l : lineas) {
        if (!AgregaLineaConfigCajon(app, l)) {
            EscribeLog(app, QStringLiteral("Error al escribir log cg"));
            return;
        }
    }
}

QString ProgramaCajon(const QString &tipo)
{
    static const char *const kProgramas[] = {nullptr,
                                             nullptr,
                                             "cashlogicpalvo.exe",
                                             "cashguardpalvo.exe",
                                             "palvoglory.exe",
                                             "palvoVNE.exe",
                                             "palvoGunnebo.exe",
                                             "palvocashkeeper.exe",
                                             "palvocashAuto.exe",
                                             "PalvoCCompact.exe"};
    if (tipo.size() != 1 || tipo[0] < u'2' || tipo[0] > u'9')
        return QString();
    return QLatin1String(kProgramas[tipo[0].unicode() - u'0']);
}

namespace {

// Starts the control program of the program folder, logging the prefix and
// its path first (antes runs just before the start); a missing program or
// one that does not start is reported as fallaArranque does.
template<class Antes>
bool arrancaControl(App &app, const QString &programa, const QString &prefijo, const QStringList &argumentos,
                    Antes &&antes)
{
    const QString ruta = DameRutaPrograma(app) + u'/' + programa;
    const QString real = BuscaRuta(ruta);
    if (real.isEmpty()) {
        fallaArranque(app, ruta);
        return false;
    }
    antes();
    EscribeLog(app, prefijo + real);
    if (IniciaProceso(app, DevuelveRuta(real), argumentos, DameRutaPrograma(app)) == 0) {
        fallaArranque(app, ruta);
        return false;
    }
    esperaProgramaCajon(app.state<TiemposCajon>().EsperaArranque);
    return true;
}

} // namespace

bool BuscaProcesoCajon3(App &app, const QStringList &argumentos)
{
    const QString programa = ProgramaCajon(QStringLiteral("3"));
    EscribeLog(app, QStringLiteral("Buscamos proceso cajon 3"));
    for (const ProcesoEnMarcha &p : ProcesosMaquina(app)) {
        EscribeLog(app, p.nombre.toLower());
        if (p.nombre.compare(programa, Qt::CaseInsensitive) == 0)
            EscribeLog(app, QStringLiteral("proceso encontrado ") + p.nombre);
    }
    EscribeLog(app, QStringLiteral("forzamos el arranque del proceso cajon 3"));
    // Started anew in any case; a copy this till started before is stopped
    // first, so that two control programs never serve one machine.
    return arrancaControl(app, programa, QStringLiteral("Se arranca  "), argumentos,
                          [&] { TerminaProcesoExacto(app, programa); });
}

namespace {

// The SecureCash server the type "9" control program talks to: the site's
// launcher "PalvoCCompact.bat" of the program folder when it is there and
// can be run; else the server itself, "java -jar SCserver.jar" in the
// "securecash" folder of the drive root (RaizUnidad). A Windows batch file
// is never run as such: no script is written or handed to a shell here.
bool arrancaServidorSecureCash(App &app)
{
    const QFileInfo lanzador(DameRutaPrograma(app) + QStringLiteral("/PalvoCCompact.bat"));
    if (lanzador.isFile() && lanzador.isExecutable()) {
        EscribeLog(app, QStringLiteral("Arrancamos ") + lanzador.absoluteFilePath());
        return IniciaProceso(app, lanzador.absoluteFilePath(), {}, DameRutaPrograma(app)) != 0;
    }
    const QString carpeta = RaizUnidad(app) + QStringLiteral("securecash");
    EscribeLog(app, QStringLiteral("Arrancando SecureCash server en ") + carpeta);
    return IniciaProceso(app, QStringLiteral("java"), {QStringLiteral("-jar"), QStringLiteral("SCserver.jar")}, carpeta)
           != 0;
}

} // namespace

bool ArrancaCajonSecureCash(App &app, const QStringList &argumentos)
{
    const QString programa = ProgramaCajon(QStringLiteral("9"));
    if (EstaEnEjecucion(app, programa)) {
        EscribeLog(app, QStringLiteral("proceso encontrado ") + programa);
        return true;
    }
    const QString ruta = DameRutaPrograma(app) + u'/' + programa;
    if (BuscaRuta(ruta).isEmpty()) {
        fallaArranque(app, ruta);
        return false;
    }
    // The server first, so that the control program finds it running; one
    // that does not start is in the day log, and the control program, which
    // tells the machine's state itself, is started all the same.
    if (arrancaServidorSecureCash(app))
        esperaProgramaCajon(app.state<TiemposCajon>().EsperaArranque);
    return arrancaControl(app, programa, QStringLiteral("Arrancamos "), argumentos, [] {});
}

bool BuscaProcesoCajon(App &app, const QString &tipo, const QStringList &argumentos)
{
    if (tipo == u"3")
        return BuscaProcesoCajon3(app, argumentos);
    if (tipo == u"9")
        return ArrancaCajonSecureCash(app, argumentos);
    const QString programa = ProgramaCajon(tipo);
    if (programa.isEmpty())
        return true;
    // A copy of the program runs, whoever started it (this till before it
    // last closed, say): a second one would serve the same machine.
    if (EstaEnEjecucion(app, programa)) {
        EscribeLog(app, QStringLiteral("proceso encontrado ") + programa);
        return true;
    }
    // The type 8 machine is also driven by the type 5 control program.
    if (tipo == u"8" && EstaEnEjecucion(app, ProgramaCajon(QStringLiteral("5")))) {
        EscribeLog(app, QStringLiteral("proceso encontrado ") + ProgramaCajon(QStringLiteral("5")));
        return true;
    }
    return arrancaControl(app, programa, QStringLiteral("Arrancamos "), argumentos, [] {});
}

bool EsNombreCortoCajon(App &app, const QString &nombre)
{
    if (!nombre.contains(u'~'))
        return false;
    EscribeLog(app, QStringLiteral("Contiene ~"));
    const QString corto = nombre.left(6) + u'~';
    for (const char *c : {"palvog~", "cashgu~", "palvov~", "cashLo~", "palvoc~"})
        if (corto.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void VigilaProcesoCajon3(App &app)
{
    const QString programa = ProgramaCajon(QStringLiteral("3"));
    const QString ruta = DameRutaPrograma(app) + u'/' + programa;
    try {
        for (const ProcesoEnMarcha &p : ProcesosMaquina(app)) {
            const QString n = p.nombre.trimmed();
            if (n.compare(programa, Qt::CaseInsensitive) == 0
                || n.compare(programa.chopped(4), Qt::CaseInsensitive) == 0 || EsNombreCortoCajon(app, n))
                return;
        }
        PonPunteroEspera();
        const QString real = BuscaRuta(ruta);
        if (real.isEmpty() || IniciaProceso(app, DevuelveRuta(real), {QStringLiteral("no")}, DameRutaPrograma(app)) == 0) {
            PonPunteroNormal();
            fallaArranque(app, ruta);
            return;
        }
        platform::sleepKeepingAlive(app.state<TiemposCajon>().EsperaVigilancia);
        PonPunteroNormal();
    } catch (const std::exception &e) {
        PonPunteroNormal();
        fallaArranque(app, ruta);
        EscribeLog(app, TextoErrorRegistro(e));
    }
}

void ReiniciaProgramaCajon(App &app, const QString &tipo)
{
    const QString programa = ProgramaCajon(tipo);
    if (programa.isEmpty())
        return;
    VaciaCarpetasCajon(app);
    for (const QString &p : ProgramasCajonTipo(tipo))
        TerminaProceso(app, p);
    if (tipo == u"4" || tipo == u"5" || tipo == u"6" || tipo == u"7") {
        esperaProgramaCajon(1000);
        AvisoTemporal(app, QStringLiteral("Reiniciando el sistema ...") + u'\r'
                               + QStringLiteral("Esta operación puede demorar varios minutos"));
        // A missing program file skips the start and its wait.
        if (ExisteRuta(DameRutaPrograma(app) + u'/' + programa)) {
            const QStringList args = tipo == u"7" ? QStringList() : QStringList{QStringLiteral("SI")};
            if (BuscaProcesoCajon(app, tipo, args))
                esperaProgramaCajon(tipo == u"7" ? 1000 : app.state<TiemposCajon>().EsperaRelanzarProgramas);
        }
        return;
    }
    if (tipo != u"2" && tipo != u"3")
        esperaProgramaCajon(1000);
    BuscaProcesoCajon(app, tipo);
    if (tipo == u"3") {
        // The payment monitor watches the answers of the program again.
        ReanudaMonitorCajon(app);
        AvisoTemporal(app, QStringLiteral("Reiniciando el sistema ..."));
    }
}

void ReactivaCAjonAuto(App &app)
{
    auto &c = app.state<EstadoCajon>();
    const auto &tiempos = app.state<TiemposCajon>();
    const QString tipo = tipoCajon(app);
    CargaOpcionesCajon(app);
    if (c.MarcaRelanzarCajon != u"ESPERANDO POL CAJON") {
        AvisoTemporal(app, QStringLiteral("Reiniciando sistema, espere por favor ..."));
        if (tipo == u"2" || tipo == u"3") {
            for (const QString &p : ProgramasCajonTipo(tipo))
                TerminaProceso(app, p);
            VaciaCarpetasCajon(app);
            BuscaProcesoCajon(app, tipo);
            if (tipo == u"3") {
                c.MarcaRelanzarCajon = QStringLiteral("ESPERANDO POL CAJON");
                RotulaRelanzarCajon(app, QStringLiteral("Relanzar cajon y salir"));
            }
        }
        esperaProgramaCajon(tiempos.EsperaRelanzar);
        return;
    }
    EscribeLog(app, QStringLiteral("Reactivar cajon"));
    c.ConCajonAuto = true;
    const QString programa = ProgramaCajon(tipo);
    if (!programa.isEmpty()) {
        if (tipo == u"3")
            RotulaRelanzarCajon(app, QStringLiteral("Relanzar cajon y salir"));
        ReiniciaProgramaCajon(app, tipo);
        c.ConCajonAuto = true;
    }
    AvisoTemporal(app, QStringLiteral("Esperando respuesta del cajon ..."));
    esperaProgramaCajon(tiempos.EsperaRelanzar);
    c.MarcaRelanzarCajon.clear();
    // The wait ends when the control program runs; the operator may give up
    // after the time limit, which switches the machine off.
    QElapsedTimer reloj;
    reloj.start();
    while (c.ConCajonAuto && !programa.isEmpty() && !EstaProcesoEnMarcha(app, programa)) {
        esperaProgramaCajon(1000);
        if (reloj.elapsed() <= tiempos.LimiteRelanzar)
            continue;
        auto &d = app.state<EstadoDialogos>();
        d.TipoMensaje = 2;
        d.TextoMensaje = QStringLiteral("El cajón esta tardando mucho en responder") + u'\r'
                         + QStringLiteral("¿desea seguir esperando?");
        const bool sigue = MuestraMensaje(app);
        EscribeLog(app, QStringLiteral("El cajon esta tardando mucho en responder"));
        if (!sigue) {
            Aviso(app, QStringLiteral("Se desactiva el enlace con el cajon automatico") + u'\r'
                       + QStringLiteral("Si hay mas TPV hay que desconectarlos individualmente"));
            GrabaDesactivaCajon(app);
            c.ConCajonAuto = false;
            EscribeLog(app, QStringLiteral("Desactivamos cajon xq no arranca en 5 min"));
            OcultaOpciones(app);
            return;
        }
        reloj.restart();
    }
    if (tipo == u"3")
        ReanudaMonitorCajon(app);
    if (app.state<VisitaBackofficeCajon>().Visitado && tipo == u"3") {
        app.state<VisitaBackofficeCajon>().Visitado = false;
        compruebaBackoffice(app);
    }
    c.AccesoDesdeCaja = false;
    PonPunteroNormal();
    OcultaOpciones(app);
}

void ArrancaControlCajonPantallaVentas(App &app, QWidget *ventana)
{
    auto &c = app.state<EstadoCajon>();
    if (!c.ConCajonAuto)
        return;
    if (!app.state<AjustesCajonAutomatico>().CajonServidor) {
        // The other tills book their own late answers and imbalances too.
        if (ventana) {
            auto *t = new QTimer(ventana);
            t->setObjectName(QStringLiteral("TimerPendientesCajon"));
            QObject::connect(t, &QTimer::timeout, ventana, [&app] {
                if (!app.state<EstadoCajon>().ConCajonAuto)
                    return;
                ReintentaDescuadresPendientes(app);
                AtiendeRespuestasTardiasCajon(app);
            });
            t->start(std::max(1000, app.state<AjustesCajonAutomatico>().IntervaloCajon));
        }
        return;
    }
    EscribeLog(app, QStringLiteral("Arrancando control cajon ..."));
    EscribeConfigCajon(app);
    MuestraMonitorCajon(app, ventana);
    const QString tipo = tipoCajon(app);
    const char *linea = tipo == u"3"   ? "Cajon tipo Cashguard CalculaContadoCG..."
                        : tipo == u"6" ? "Cajon tipo gunnebo CalculaContado..."
                        : tipo == u"8" ? "Cajon tipo AtCAsh CalculaContado..."
                                       : nullptr;
    if (!linea)
        return;
    EscribeLog(app, QLatin1String(linea));
    try {
        AjustaInicioCajaCajon(app);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("AjustaInicioCajaCajon ") + TextoErrorRegistro(e));
    }
}

} // namespace tpv
