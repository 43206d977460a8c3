#include "payment/comandos_cajon.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "payment/marco_cajon.h"
#include "payment/movimientos_cajon.h"
#include "payment/operaciones_pendientes.h"
#include "payment/respuestas_cajon.h"
#include "platform/vb_format.h"
#include "state/parametros_cobro.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/ajustes_caja.h"
#include "state/estado_cajon.h"

#include <QElapsedTimer>
#include <QFile>

#include <cmath>
#include <functional>

namespace tpv {

namespace {

const QString kTardando = QStringLiteral("El cajón esta tardando mucho en responder");
const QString kSinRespuesta = QStringLiteral("El cajón no respondió a tiempo");

QString tipo(App &app) { return app.state<ParametrosCobro>().CajonTipo; }

struct Rutas {
    QString comando, ok, ko;
    QString nombreOk, nombreKo;
};

Rutas rutas(App &app, const QString &letra, const QString &clave)
{
    Rutas r;
    r.comando = RutaComandoCajon(app, letra, clave);
    r.ok = RutaRespuestaCajon(app, letra, clave, QStringLiteral(".OK"));
    r.ko = RutaRespuestaCajon(app, letra, clave, QStringLiteral(".KO"));
    r.nombreOk = letra + clave + QStringLiteral(".OK");
    r.nombreKo = letra + clave + QStringLiteral(".KO");
    return r;
}

enum class Respuesta { Ok, Ko, Abandonada, Desconocida };

// Asks whether to keep waiting; true for yes.
bool sigueEsperando(App &app)
{
    auto &d = app.state<EstadoDialogos>();
    d.TipoMensaje = 2;
    d.TextoMensaje = kTardando + u'\r' + QStringLiteral("¿desea seguir esperando?");
    PonPunteroNormal();
    return MuestraMensaje(app);
}

// The letters whose commands only read the machine: giving up their wait
// loses nothing. Every other command moves money.
bool soloLectura(const QString &letra)
{
    return letra == u"I" || letra == u"G" || letra == u"M";
}

// A ".OK" that carries a value counts only once complete.
bool okListo(App &app, const QString &ruta, bool conValor)
{
    if (!conValor)
        return QFile::exists(ruta);
    if (tipo(app) == u"1")
        return QFile::exists(ruta) && XmlCompletoCajon(ruta);
    QString linea;
    return LeeRespuestaCompletaCajon(ruta, linea) == EstadoRespuestaCajon::Completa;
}

struct EsperaComando {
    int pausa = 1;
    int limite = -1;  // before the question; < 0: ten minutes
    bool preguntaTrasCadaSondeo = false;
    bool registra = false;
    bool conValor = false;
    bool avisaTomado = false;  // day-log line when the machine takes the command
};

// Polls the answers, ".OK" first. Before the machine takes the command the
// operator may give up (the command is withdrawn: Abandonada). Once it is
// taken only an answer settles it, within TiemposCajon::LimiteComando;
// after that, or when the operator gives up, a command that moves money is
// Desconocida and a reading is Abandonada.
Respuesta esperaComandosCajon(App &app, const Rutas &r, const QString &letra, const EsperaComando &e)
{
    const int limiteEfectivo = e.limite < 0 ? 600000 : e.limite;
    const int limiteTomado = app.state<TiemposCajon>().LimiteComando;
    const Respuesta sinSaber = soloLectura(letra) ? Respuesta::Abandonada : Respuesta::Desconocida;
    QElapsedTimer reloj, desdeTomado;
    reloj.start();
    bool pasado = false;
    for (;;) {
        if (okListo(app, r.ok, e.conValor))
            return Respuesta::Ok;
        if (QFile::exists(r.ko))
            return Respuesta::Ko;
        if (!desdeTomado.isValid() && !QFile::exists(r.comando)) {
            desdeTomado.start();
            if (e.avisaTomado) {
                // The machine has just taken the command: a second look
                // after one more pause says in the day log what it found.
                EscribeLog(app, QStringLiteral("borraron el fichero de mov caja"));
                EsperaCajon(app, e.pausa);
                if (okListo(app, r.ok, e.conValor)) {
                    EscribeLog(app, QStringLiteral("hay confirmacion"));
                    return Respuesta::Ok;
                }
                if (QFile::exists(r.ko)) {
                    EscribeLog(app, QStringLiteral("hay KO"));
                    return Respuesta::Ko;
                }
                EscribeLog(app, QStringLiteral("no hay nada"));
            }
        }
        if (desdeTomado.isValid() && desdeTomado.elapsed() > limiteTomado)
            return sinSaber;
        EsperaCajon(app, e.pausa);
        if (pasado || reloj.elapsed() > limiteEfectivo) {
            if (QFile::exists(r.ok) || QFile::exists(r.ko))
                continue;
            pasado = e.preguntaTrasCadaSondeo;
            const bool si = sigueEsperando(app);
            if (e.registra)
                EscribeLog(app, QStringLiteral("El cajon esta tardando mucho en responder"));
            if (!si) {
                if (RetiraComandoCajon(app, r.comando))
                    return Respuesta::Abandonada;
                if (okListo(app, r.ok, e.conValor) || QFile::exists(r.ko))
                    continue;
                return sinSaber;
            }
            reloj.restart();
        }
    }
}

// A command the machine took without a known outcome: kept pending and told.
void anotaComandoDesconocido(App &app, const QString &letra, const QString &clave, qint64 centimos,
                             const QString &motivo)
{
    OperacionPendientePago op;
    op.Dispositivo = QString::fromLatin1(kPendienteCajon);
    op.Operacion = letra;
    op.Referencia = clave;
    op.Centimos = centimos;
    op.Motivo = motivo;
    try {
        AnotaOperacionPendiente(app, op);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("No se pudo anotar la operación pendiente del cajón ") + letra + clave + u' '
                            + TextoErrorRegistro(e));
    }
    EscribeLog(app, QStringLiteral("Operación del cajón sin respuesta ") + letra + clave + u' ' + motivo);
    auto &d = app.state<EstadoDialogos>();
    d.TipoMensaje = 1;
    d.TextoMensaje = QStringLiteral("No se sabe si el cajón ha hecho la operación ") + letra + clave + QStringLiteral(" (")
                     + motivo + QStringLiteral(").\rQueda pendiente: compruebe el cajón antes de repetirla.");
    PonPunteroNormal();
    MuestraMensaje(app);
}

int pausaPolling(App &app) { return std::max(1, app.state<AjustesCajonAutomatico>().IntervaloCajon); }

// The common tail of the commands that wait without a limit of their own:
// waits for the answer; on ".OK" takes its result from `alOk`; with
// `archiva` keeps a copy of the answer (".OK" or ".KO") in seg_CAJON. An
// unknown outcome is kept pending. -1 unless the answer was ".OK".
qint64 esperaYArchivaCajon(App &app, const QString &letra, const QString &clave, qint64 centimos,
                           const std::function<qint64(const Rutas &)> &alOk, bool archiva)
{
    const Rutas r = rutas(app, letra, clave);
    EsperaComando e;
    e.pausa = pausaPolling(app);
    const Respuesta res = esperaComandosCajon(app, r, letra, e);
    qint64 resultado = -1;
    const QString carpeta = CarpetaRespuestaCajon(app);
    if (res == Respuesta::Ok) {
        resultado = alOk(r);
        if (archiva)
            GuardaCopiaCajon(app, r.nombreOk, carpeta);
    } else if (res == Respuesta::Ko) {
        if (archiva)
            GuardaCopiaCajon(app, r.nombreKo, carpeta);
    } else if (res == Respuesta::Desconocida) {
        anotaComandoDesconocido(app, letra, clave, centimos, kSinRespuesta);
    }
    PonPunteroNormal();
    return resultado;
}

// The commands of one line that wait and may keep their answer in seg_CAJON.
qint64 conEspera(App &app, const QString &letra, const QString &clave, const QString &linea,
                 const std::function<qint64(const Rutas &)> &alOk, bool archiva)
{
    try {
        EscribeComandoCajon(app, letra, clave, {linea});
        return esperaYArchivaCajon(app, letra, clave, 0, alOk, archiva);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Comando cajon ") + letra + clave + u' ' + TextoErrorRegistro(e));
        PonPunteroNormal();
        return -1;
    }
}

int sinEspera(App &app, const QString &letra, const QString &clave, const QString &linea = QStringLiteral("1"))
{
    try {
        EscribeComandoCajon(app, letra, clave, {linea});
        PonPunteroNormal();
        return 1;
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Comando cajon ") + letra + clave + u' ' + TextoErrorRegistro(e));
        PonPunteroNormal();
        return -1;
    }
}

} // namespace

QString ClaveCortaCajon(App &app)
{
    const QDateTime a = app.clock().now();
    return a.toString(QStringLiteral("ddMM")) + a.toString(QStringLiteral("yyyy")).right(3) + u'_'
           + a.toString(QStringLiteral("HHmmss"));
}

QString ClaveOperacionCajon(App &app)
{
    auto &c = app.state<EstadoCajon>();
    const QString caja = app.state<AjustesCaja>().CajaDefecto.trimmed();
    return u'T' + (caja.isEmpty() ? QStringLiteral("0") : caja) + u'_' + QString::number(++c.SecuenciaClaveCajon) + u'_'
           + app.clock().now().toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString ClaveLargaCajon(App &app)
{
    return app.clock().now().toString(QStringLiteral("ddMMyyyy_HHmmss"));
}

QString ClaveNivelesCajon(App &app)
{
    const QDateTime a = app.clock().now();
    return a.toString(QStringLiteral("ddMM")) + a.toString(QStringLiteral("yyyy")).left(3) + u'_'
           + a.toString(QStringLiteral("HHmmss"));
}

QString ClaveSelloCajon(App &app)
{
    const QDateTime a = app.clock().now();
    return u'_' + a.toString(QStringLiteral("ddMMyy")) + QString::number(a.date().dayOfYear()) + u'_'
           + a.toString(QStringLiteral("HHmmss"));
}

double ConsultaNivelesCajon(App &app, const QString &clave)
{
    try {
        EscribeComandoCajon(app, QStringLiteral("I"), clave, {QStringLiteral("0")});
        const Rutas r = rutas(app, QStringLiteral("I"), clave);
        EsperaComando e;
        e.pausa = pausaPolling(app);
        e.limite = app.state<TiemposCajon>().LimiteNiveles;
        e.preguntaTrasCadaSondeo = true;
        e.registra = true;
        e.conValor = true;
        const Respuesta res = esperaComandosCajon(app, r, QStringLiteral("I"), e);
        double resultado = -1;
        if (res == Respuesta::Ok)
            resultado = LeeNivelesCajon(app, r.nombreOk);
        PonPunteroNormal();
        return resultado;
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("ConsultaNivelesCajon ") + TextoErrorRegistro(e));
        PonPunteroNormal();
        return -1;
    }
}

double PideNivelesCirculanteCajon(App &app, const QString &clave, bool comandoG)
{
    const QString letra = comandoG ? QStringLiteral("G") : QStringLiteral("I");
    try {
        EscribeComandoCajon(app, letra, clave, {QStringLiteral("0")});
        const Rutas r = rutas(app, letra, clave);
        EsperaComando e;
        e.pausa = pausaPolling(app);
        e.conValor = true;
        const double resultado = esperaComandosCajon(app, r, letra, e) == Respuesta::Ok
                                     ? LeeNivelesCirculanteCajon(app, r.nombreOk)
                                     : -1;
        PonPunteroNormal();
        return resultado;
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Comando cajon ") + letra + clave + u' ' + TextoErrorRegistro(e));
        PonPunteroNormal();
        return -1;
    }
}

double ConsultaCirculanteCajon(App &app)
{
    auto &c = app.state<EstadoCajon>();
    c.ClaveComandoCajon = ClaveCortaCajon(app);
    return PideNivelesCirculanteCajon(app, c.ClaveComandoCajon, false);
}

double ConsultaCirculanteCajonSegunTipo(App &app)
{
    const QString t = tipo(app);
    if (t == u"9")
        return 9999;
    auto &c = app.state<EstadoCajon>();
    c.ClaveComandoCajon = ClaveCortaCajon(app);
    return PideNivelesCirculanteCajon(app, c.ClaveComandoCajon, t == u"5" || t == u"7");
}

Centimos IngresaFondosCajon(App &app, const QString &clave)
{
    try {
        EscribeComandoCajon(app, QStringLiteral("L"), clave, {QStringLiteral("1")});
        const Rutas r = rutas(app, QStringLiteral("L"), clave);
        const auto &tiempos = app.state<TiemposCajon>();
        EsperaComando e;
        e.pausa = tiempos.PausaIngreso;
        e.limite = tiempos.LimiteIngreso;
        e.registra = true;
        e.conValor = true;
        e.avisaTomado = true;
        const Respuesta res = esperaComandosCajon(app, r, QStringLiteral("L"), e);
        Centimos resultado = -1;
        if (res == Respuesta::Ok) {
            // The amount loaded must be whole cents: anything else is a
            // protocol error, kept pending with its answer, never a 0.
            if (const auto centimos = CentimosRespuestaCajon(app, r.nombreOk, QStringLiteral("IMPORTECARGADO"))) {
                resultado = LeeIngresoCajon(app, r.nombreOk);
                BorraFicheroCajon(r.ok);
            } else {
                EscribeLog(app, QStringLiteral("Respuesta del cajón no válida ") + r.ok);
                anotaComandoDesconocido(app, QStringLiteral("L"), clave, 0, QStringLiteral("Respuesta del cajón no válida"));
            }
        } else if (res == Respuesta::Ko) {
            BorraFicheroCajon(r.ko);
        } else if (res == Respuesta::Desconocida) {
            anotaComandoDesconocido(app, QStringLiteral("L"), clave, 0, kSinRespuesta);
        }
        PonPunteroNormal();
        return resultado;
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("IngresaFondosCajon ") + TextoErrorRegistro(e));
        PonPunteroNormal();
        return -1;
    }
}

int DispensaImporteCajon(App &app, const QString &clave, const QString &centimos)
{
    try {
        EscribeComandoCajon(app, QStringLiteral("P"), clave, {centimos, QStringLiteral("1")});
        return int(esperaYArchivaCajon(app, QStringLiteral("P"), clave, CentimosCajonEstrictos(centimos).value_or(0),
                                       [](const Rutas &) { return qint64(1); }, true));
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("DispensaImporteCajon ") + TextoErrorRegistro(e));
        PonPunteroNormal();
        return -1;
    }
}

bool DevuelveImporteCajon(App &app, const QString &importe, const QString &clave)
{
    const Centimos centimos = std::abs(ACentimos(importe.trimmed()));
    if (centimos == 0 || !app.state<EstadoCajon>().ConCajonAuto)
        return true;
    try {
        const Rutas r = rutas(app, QStringLiteral("P"), clave);
        // The key is the document's: an answer left by an earlier pay back
        // of it is no answer to this one.
        if (QFile::exists(r.ok))
            GuardaCopiaCajon(app, r.nombreOk, CarpetaRespuestaCajon(app));
        if (QFile::exists(r.ko))
            GuardaCopiaCajon(app, r.nombreKo, CarpetaRespuestaCajon(app));
        EscribeComandoCajon(app, QStringLiteral("P"), clave, {QString::number(centimos), QStringLiteral("1")});
        EsperaComando e;
        e.pausa = pausaPolling(app);
        e.limite = app.state<TiemposCajon>().LimiteDevolucion;
        const Respuesta res = esperaComandosCajon(app, r, QStringLiteral("P"), e);
        PonPunteroNormal();
        // Only a machine that paid lets the annulment go on: a withdrawn
        // command paid nothing, and an unknown one is kept pending rather
        // than paid twice.
        if (res == Respuesta::Desconocida)
            anotaComandoDesconocido(app, QStringLiteral("P"), clave, centimos, kSinRespuesta);
        return res == Respuesta::Ok;
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("DevuelveImporteCajon ") + TextoErrorRegistro(e));
        PonPunteroNormal();
        return false;
    }
}

int SolicitaCambioCajon(App &app, const QString &clave)
{
    if (tipo(app) == u"3")
        return 0;
    try {
        EscribeLog(app, QStringLiteral("Solicitar cambio ") + RutaComandoCajon(app, QStringLiteral("C"), clave));
        EscribeComandoCajon(app, QStringLiteral("C"), clave, {QStringLiteral("1")});
        EscribeLog(app, QStringLiteral("Salimos del cambio"));
        PonPunteroNormal();
        return 0;
    } catch (const std::exception &) {
        PonPunteroNormal();
        return -1;
    }
}

void RecaudaFondoCajaCajon(App &app)
{
    EnviaRecaudacionCajon(app, ClaveLargaCajon(app));
}

int EnviaRecaudacionCajon(App &app, const QString &clave)
{
    return int(conEspera(app, QStringLiteral("Z"), clave, QStringLiteral("1"),
                     [&](const Rutas &r) {
                         GrabaFondosZetaCajon(app, r.ok);
                         return qint64(1);
                     },
                     false));
}

int EnviaMonedasStaker(App &app, const QString &clave)
{
    return int(conEspera(app, QStringLiteral("J"), clave, QStringLiteral("1"), [](const Rutas &) { return qint64(1); }, false));
}

int EnviaBilletesCassette(App &app, const QString &clave, const QString &linea)
{
    return int(conEspera(app, QStringLiteral("N"), clave, linea, [](const Rutas &) { return qint64(1); }, false));
}

Centimos RetiraStakerMonedas(App &app, const QString &clave, bool desdeZ)
{
    return conEspera(app, QStringLiteral("Y"), clave, QStringLiteral("1"),
                     [&](const Rutas &r) { return LeeRetiradaStakerCajon(app, r.nombreOk, desdeZ, true); }, true);
}

int RetiraStakerMonedasSinEspera(App &app, const QString &clave)
{
    return sinEspera(app, QStringLiteral("Y"), clave);
}

Centimos RetiraHopperMixto(App &app, const QString &clave)
{
    return conEspera(app, QStringLiteral("H"), clave, QStringLiteral("1"),
                     [&](const Rutas &r) { return LeeRetiradaHopperCajon(app, r.nombreOk); }, true);
}

void AbreTapaBilletes(App &app, const QString &clave)
{
    sinEspera(app, QStringLiteral("H"), clave);
}

Centimos RetiraCassette(App &app, const QString &clave, bool desdeZ)
{
    EscribeLog(app, QStringLiteral("Inicio retirada staker"));
    return conEspera(app, QStringLiteral("U"), clave, QStringLiteral("1"),
                     [&](const Rutas &r) { return LeeRetiradaStakerCajon(app, r.nombreOk, desdeZ, false); }, true);
}

int RetiraCassetteSinEspera(App &app, const QString &clave)
{
    EscribeLog(app, QStringLiteral("Inicio retirada staker"));
    return sinEspera(app, QStringLiteral("U"), clave);
}

void ReiniciaCajon(App &app, const QString &clave)
{
    sinEspera(app, QStringLiteral("Q"), clave);
}

void AbreMenuCajon(App &app, const QString &clave)
{
    const QString t = tipo(app);
    const bool espera = t == u"2" || (t.size() == 1 && t[0] >= u'4' && t[0] <= u'9');
    if (!espera) {
        sinEspera(app, QStringLiteral("M"), clave);
        return;
    }
    conEspera(app, QStringLiteral("M"), clave, QStringLiteral("1"),
              [&](const Rutas &r) {
                  GrabaFondosMenuCajon(app, r.ok);
                  return qint64(1);
              },
              true);
}

} // namespace tpv
