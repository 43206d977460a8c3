#include "payment/comandos_cajon.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "payment/marco_cajon.h"
#include "payment/movimientos_cajon.h"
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

enum class Respuesta { Ok, Ko, Abandonada };

// Asks whether to keep waiting; true for yes.
bool sigueEsperando(App &app)
{
    auto &d = app.state<EstadoDialogos>();
    d.TipoMensaje = 2;
    d.TextoMensaje = kTardando + u'\r' + QStringLiteral("¿desea seguir esperando?");
    PonPunteroNormal();
    MuestraMensaje(app);
    return d.RespuestaDialogo;
}

// Polls the answers, ".OK" first. limite < 0: no limit of the protocol's
// own; the operator is still asked every ten minutes so no wait is endless.
Respuesta esperaComandosCajon(App &app, const Rutas &r, int pausa, int limite, bool preguntaTrasCadaSondeo, bool registra)
{
    const int limiteEfectivo = limite < 0 ? 600000 : limite;
    QElapsedTimer reloj;
    reloj.start();
    bool pasado = false;
    for (;;) {
        if (QFile::exists(r.ok))
            return Respuesta::Ok;
        if (QFile::exists(r.ko))
            return Respuesta::Ko;
        EsperaCajon(app, pausa);
        if (pasado || reloj.elapsed() > limiteEfectivo) {
            if (QFile::exists(r.ok) || QFile::exists(r.ko))
                continue;
            pasado = preguntaTrasCadaSondeo;
            const bool si = sigueEsperando(app);
            if (registra)
                EscribeLog(app, QStringLiteral("El cajon esta tardando mucho en responder"));
            if (!si)
                return Respuesta::Abandonada;
            reloj.restart();
        }
    }
}

int pausaPolling(App &app) { return std::max(1, app.state<AjustesCajonAutomatico>().IntervaloCajon); }

// The common tail of the commands that wait without a limit of their own:
// waits for the answer; on ".OK" takes its result from `alOk`; with
// `archiva` keeps a copy of the answer (".OK" or ".KO") in seg_CAJON; an
// abandoned wait removes the command. -1 unless the answer was ".OK".
double esperaYArchivaCajon(App &app, const Rutas &r, const std::function<double(const Rutas &)> &alOk, bool archiva)
{
    const Respuesta res = esperaComandosCajon(app, r, pausaPolling(app), -1, false, false);
    double resultado = -1;
    const QString carpeta = CarpetaRespuestaCajon(app);
    if (res == Respuesta::Ok) {
        resultado = alOk(r);
        if (archiva)
            GuardaCopiaCajon(app, r.nombreOk, carpeta);
    } else if (res == Respuesta::Ko) {
        if (archiva)
            GuardaCopiaCajon(app, r.nombreKo, carpeta);
    } else {
        BorraFicheroCajon(r.comando);
    }
    PonPunteroNormal();
    return resultado;
}

// The commands of one line that wait and may keep their answer in seg_CAJON.
double conEspera(App &app, const QString &letra, const QString &clave, const QString &linea,
                 const std::function<double(const Rutas &)> &alOk, bool archiva)
{
    try {
        EscribeComandoCajon(app, letra, clave, {linea});
        return esperaYArchivaCajon(app, rutas(app, letra, clave), alOk, archiva);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Comando cajon ") + letra + clave + u' ' + TextoError(e));
        PonPunteroNormal();
        return -1;
    }
}

double sinEspera(App &app, const QString &letra, const QString &clave, const QString &linea = QStringLiteral("1"))
{
    try {
        EscribeComandoCajon(app, letra, clave, {linea});
        PonPunteroNormal();
        return 1;
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Comando cajon ") + letra + clave + u' ' + TextoError(e));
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
        const Respuesta res =
            esperaComandosCajon(app, r, pausaPolling(app), app.state<TiemposCajon>().LimiteNiveles, true, true);
        double resultado = -1;
        if (res == Respuesta::Ok)
            resultado = LeeNivelesCajon(app, r.nombreOk);
        else if (res == Respuesta::Abandonada)
            BorraFicheroCajon(r.comando);
        PonPunteroNormal();
        return resultado;
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("ConsultaNivelesCajon ") + TextoError(e));
        PonPunteroNormal();
        return -1;
    }
}

double PideNivelesCirculanteCajon(App &app, const QString &clave, bool comandoG)
{
    const QString letra = comandoG ? QStringLiteral("G") : QStringLiteral("I");
    return conEspera(app, letra, clave, QStringLiteral("0"),
                     [&](const Rutas &r) { return LeeNivelesCirculanteCajon(app, r.nombreOk); }, false);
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

double IngresaFondosCajon(App &app, const QString &clave)
{
    try {
        EscribeComandoCajon(app, QStringLiteral("L"), clave, {QStringLiteral("1")});
        const Rutas r = rutas(app, QStringLiteral("L"), clave);
        const auto &tiempos = app.state<TiemposCajon>();
        QElapsedTimer reloj;
        reloj.start();
        double resultado = -1;
        bool hecho = false;
        while (!hecho) {
            EsperaCajon(app, 0);
            if (QFile::exists(r.ok)) {
                resultado = LeeIngresoCajon(app, r.nombreOk);
                break;
            }
            if (QFile::exists(r.ko))
                break;
            EsperaCajon(app, tiempos.PausaIngreso);
            if (!QFile::exists(r.comando)) {
                EscribeLog(app, QStringLiteral("borraron el fichero de mov caja"));
                EsperaCajon(app, tiempos.PausaIngreso);
                if (QFile::exists(r.ok)) {
                    EscribeLog(app, QStringLiteral("hay confirmacion"));
                    resultado = LeeIngresoCajon(app, r.nombreOk);
                    break;
                }
                if (QFile::exists(r.ko)) {
                    EscribeLog(app, QStringLiteral("hay KO"));
                    break;
                }
                EscribeLog(app, QStringLiteral("no hay nada"));
            }
            if (reloj.elapsed() > tiempos.LimiteIngreso) {
                reloj.restart();
                const bool si = sigueEsperando(app);
                EscribeLog(app, QStringLiteral("El cajon esta tardando mucho en responder"));
                if (!si) {
                    if (QFile::exists(r.ok)) {
                        resultado = LeeIngresoCajon(app, r.nombreOk);
                    } else {
                        BorraFicheroCajon(r.comando);
                        hecho = true;
                    }
                    break;
                }
            }
        }
        if (!hecho) {
            BorraFicheroCajon(r.ok);
            BorraFicheroCajon(r.ko);
        }
        PonPunteroNormal();
        return resultado;
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("IngresaFondosCajon ") + TextoError(e));
        PonPunteroNormal();
        return -1;
    }
}

double DispensaImporteCajon(App &app, const QString &clave, const QString &centimos)
{
    try {
        EscribeComandoCajon(app, QStringLiteral("P"), clave, {centimos, QStringLiteral("1")});
        return esperaYArchivaCajon(app, rutas(app, QStringLiteral("P"), clave), [](const Rutas &) { return 1.0; }, true);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("DispensaImporteCajon ") + TextoError(e));
        PonPunteroNormal();
        return -1;
    }
}

bool DevuelveImporteCajon(App &app, const QString &importe, const QString &clave)
{
    const double valor = fmt::parseNumber(importe.trimmed()).value_or(0.0);
    if (valor == 0 || !app.state<EstadoCajon>().ConCajonAuto)
        return true;
    try {
        EscribeComandoCajon(app, QStringLiteral("P"), clave,
                            {TextoNumero(fmt::roundHalfAway(std::abs(valor) * 100, 6)), QStringLiteral("1")});
        const Rutas r = rutas(app, QStringLiteral("P"), clave);
        const Respuesta res =
            esperaComandosCajon(app, r, pausaPolling(app), app.state<TiemposCajon>().LimiteDevolucion, false, false);
        PonPunteroNormal();
        if (res == Respuesta::Abandonada) {
            if (!QFile::exists(r.ok))
                BorraFicheroCajon(r.comando);
            return true;
        }
        return res == Respuesta::Ok;
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("DevuelveImporteCajon ") + TextoError(e));
        PonPunteroNormal();
        return false;
    }
}

double SolicitaCambioCajon(App &app, const QString &clave)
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

double EnviaRecaudacionCajon(App &app, const QString &clave)
{
    return conEspera(app, QStringLiteral("Z"), clave, QStringLiteral("1"),
                     [&](const Rutas &r) {
                         GrabaFondosZetaCajon(app, r.ok);
                         return 1.0;
                     },
                     false);
}

double EnviaMonedasStaker(App &app, const QString &clave)
{
    return conEspera(app, QStringLiteral("J"), clave, QStringLiteral("1"), [](const Rutas &) { return 1.0; }, false);
}

double EnviaBilletesCassette(App &app, const QString &clave, const QString &linea)
{
    return conEspera(app, QStringLiteral("N"), clave, linea, [](const Rutas &) { return 1.0; }, false);
}

double RetiraStakerMonedas(App &app, const QString &clave, bool desdeZ)
{
    return conEspera(app, QStringLiteral("Y"), clave, QStringLiteral("1"),
                     [&](const Rutas &r) { return LeeRetiradaStakerCajon(app, r.nombreOk, desdeZ, true); }, true);
}

double RetiraStakerMonedasSinEspera(App &app, const QString &clave)
{
    return sinEspera(app, QStringLiteral("Y"), clave);
}

double RetiraHopperMixto(App &app, const QString &clave)
{
    return conEspera(app, QStringLiteral("H"), clave, QStringLiteral("1"),
                     [&](const Rutas &r) { return LeeRetiradaHopperCajon(app, r.nombreOk); }, true);
}

void AbreTapaBilletes(App &app, const QString &clave)
{
    sinEspera(app, QStringLiteral("H"), clave);
}

double RetiraCassette(App &app, const QString &clave, bool desdeZ)
{
    EscribeLog(app, QStringLiteral("Inicio retirada staker"));
    return conEspera(app, QStringLiteral("U"), clave, QStringLiteral("1"),
                     [&](const Rutas &r) { return LeeRetiradaStakerCajon(app, r.nombreOk, desdeZ, false); }, true);
}

double RetiraCassetteSinEspera(App &app, const QString &clave)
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
                  return 1.0;
              },
              true);
}

} // namespace tpv
