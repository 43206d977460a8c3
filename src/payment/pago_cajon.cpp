#include "payment/pago_cajon.h"

#include "printing/visor_totales.h"
#include "core/app.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "payment/control_cajon.h"
#include "payment/frm_mensaje_cajon_espera.h"
#include "payment/marco_cajon.h"
#include "payment/movimientos_cajon.h"
#include "payment/respuestas_cajon.h"
#include "payment/tarjetas_tratadas.h"
#include "platform/vb_format.h"
#include "platform/wait.h"
#include "state/parametros_cobro.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/parametros_moneda.h"
#include "state/estado_cajon.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>

#include <optional>

namespace tpv {

namespace {

// The waiting screen while it is open.
struct EsperaCajonAbierta {
    QPointer<FrmMensajeCajonEspera> Abierta;
};

double leeImporte(const QString &texto) { return fmt::parseNumber(texto.trimmed()).value_or(0.0); }

QString textoPagoCajon(double v) { return fmt::formatNumber(v, QString()); }

// An amount in the decimal form the collections table reads (ComaDecimal).
QString textoSegunComa(App &app, double v)
{
    QString t = textoPagoCajon(v);
    if (!app.state<ParametrosMoneda>().ComaDecimal)
        t.replace(u',', u'.');
    return t;
}

QString carpetaPendientes(App &app) { return app.folder().file(QStringLiteral("seg_CAJON/pendientes")); }

void escribePago(App &app, const QString &importe, const QString &clave, bool aseguraCarpeta)
{
    EscribeComandoCajon(app, QStringLiteral("V"), clave,
                        {CentimosCajon(leeImporte(importe)), app.state<AjustesCajonAutomatico>().CajonBackground},
                        aseguraCarpeta);
}

// Moves the payment command away while the control program has not taken
// it; true when it was withdrawn.
bool retiraComando(App &app, const QString &ruta)
{
    if (ruta.isEmpty() || !QFile::exists(ruta))
        return false;
    const QString destino = app.folder().file(QStringLiteral("seg_CAJON"));
    QDir().mkpath(destino);
    const QString copia = QDir(destino).filePath(QFileInfo(ruta).fileName());
    QFile::remove(copia);
    return QFile::rename(ruta, copia);
}

void muestraUltimaVenta(App &app, const QString &caption)
{
    app.state<EstadoCajon>().UltimaVentaCajon = caption;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *l = w->findChild<QLabel *>(QStringLiteral("LblUltimaVenta"))) {
            l->setText(caption);
            l->show();
        }
    }
}

} // namespace

QString CentimosCajon(double importe)
{
    return textoPagoCajon(fmt::roundHalfAway(importe * 100, 6));
}

bool CobraVentaCajon(App &app, const QString &importe, const QString &clave)
{
    auto &c = app.state<EstadoCajon>();
    if (RedondeaDosDecimales(leeImporte(importe)) == 0) {
        c.ImporteEntregadoCajon = QStringLiteral("0");
        c.ImporteCambioCajon = QStringLiteral("0");
        return true;
    }
    FrmMensajeCajonEspera espera(app);
    espera.Operacion = QStringLiteral("Procesando venta ...");
    espera.OperacionTexto = clave;
    espera.ImporteOperacion = importe;
    espera.TipoOperacion = QStringLiteral("Venta");
    espera.RutaFicheroATratar = RutaComandoCajon(app, QStringLiteral("V"), clave);
    auto &d = app.state<EstadoDialogos>();
    // Only a payment that reports itself paid counts as paid.
    d.DialogoCancelado = true;
    app.state<EsperaCajonAbierta>().Abierta = &espera;
    app.dialogs().show(espera);
    app.state<EsperaCajonAbierta>().Abierta = nullptr;
    d.DialogoCancelado = !espera.Pagado;
    return espera.Pagado;
}

bool crearFicheroPagoCashDroVerifica(App &app, const QString &importe, const QString &clave)
{
    auto &c = app.state<EstadoCajon>();
    const QString ok = RutaRespuestaCajon(app, QStringLiteral("V"), clave, QStringLiteral(".OK"));
    const QString ko = RutaRespuestaCajon(app, QStringLiteral("V"), clave, QStringLiteral(".KO"));
    bool resultado = false;
    try {
        if (!c.ConCajonAuto)
            throw std::runtime_error("El cajón automático no está activado");
        // Answers left by an earlier payment of the same key go before the
        // command is written, so an answer to this one is never deleted.
        BorraFicheroCajon(ok);
        BorraFicheroCajon(ko);
        AseguraRutaCarpetas(app, CarpetaEnvioCajon(app));
        BloqueTemporalCajon(app, true);
        c.CancelaPagoCajon = false;
        try {
            escribePago(app, importe, clave, true);
        } catch (...) {
            BloqueTemporalCajon(app, false);
            throw;
        }
        BloqueTemporalCajon(app, false);
        const int pausa = std::max(1, app.state<TiemposCajon>().PausaPago);
        for (;;) {
            if (QFile::exists(ok)) {
                RegistraRespuestaPagoCajon(app, ok, clave);
                BorraFicheroCajon(ok);
                resultado = true;
                break;
            }
            if (QFile::exists(ko)) {
                BorraFicheroCajon(ko);
                break;
            }
            platform::sleepKeepingAlive(0);
            platform::sleepKeepingAlive(pausa);
            if (c.CancelaPagoCajon)
                break;
        }
        CierraEsperaCajon(app);
        PonPunteroNormal();
        return resultado;
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Fallo en crearFicheroPagoCashDroVerifica"));
        EscribeLog(app, QStringLiteral("V") + clave + QStringLiteral(".txt"));
        EscribeLog(app, TextoError(e));
        CierraEsperaCajon(app);
        BloqueTemporalCajon(app, false);
        PonPunteroNormal();
        return false;
    }
}

bool CrearFicheroPagoCashDro(App &app, const QString &importe, QString clave)
{
    if (!app.state<EstadoCajon>().ConCajonAuto)
        return true;
    try {
        const double valor = leeImporte(importe);
        if (valor != 0) {
            BloqueTemporalCajon(app, true);
            if (valor < 0) {
                EscribeLog(app, QStringLiteral("Cobramos nagativo al cajon . Raro raro"));
                EscribeLog(app, clave);
            }
            escribePago(app, importe, clave, true);
            BloqueTemporalCajon(app, false);
        }
        AnotaTarjetaTratada(app, clave);
        PonPunteroNormal();
        return true;
    } catch (const std::exception &) {
        PonPunteroNormal();
        BloqueTemporalCajon(app, false);
        return false;
    }
}

bool CrearFicheroPagoPedidosCashDro(App &app, const QString &importe, const QString &clave)
{
    auto &c = app.state<EstadoCajon>();
    if (!c.ConCajonAuto)
        return true;
    EscribeLog(app, QStringLiteral("Entramos en  CrearFicheroPagoPedidosCashDro"));
    try {
        const double valor = leeImporte(importe);
        if (valor != 0) {
            if (valor < 0) {
                EscribeLog(app, QStringLiteral("Cobramos negativo al cajon . Raro raro"));
                EscribeLog(app, clave);
            }
            EscribeLog(app, QStringLiteral("bloqueo  "));
            BloqueTemporalCajon(app, true);
            const QString ruta = RutaComandoCajon(app, QStringLiteral("V"), clave);
            EscribeLog(app, QStringLiteral("Ruta es ") + ruta);
            try {
                escribePago(app, importe, clave, false);
            } catch (...) {
                BloqueTemporalCajon(app, false);
                throw;
            }
            EscribeLog(app, QStringLiteral("terminamos"));
            BloqueTemporalCajon(app, false);
            if (!app.state<AjustesCajonAutomatico>().CajonServidor) {
                EscribeLog(app, QStringLiteral("no es cajon servidor "));
                const QString ok = RutaRespuestaCajon(app, QStringLiteral("V"), clave, QStringLiteral(".OK"));
                const QString ko = RutaRespuestaCajon(app, QStringLiteral("V"), clave, QStringLiteral(".KO"));
                EscribeLog(app, QStringLiteral("Entramos en do events"));
                QElapsedTimer reloj;
                reloj.start();
                for (;;) {
                    if (QFile::exists(ok)) {
                        c.EstadoCobroPedidos = QStringLiteral("SI");
                        BorraFicheroCajon(ok);
                        break;
                    }
                    if (QFile::exists(ko)) {
                        c.EstadoCobroPedidos = QStringLiteral("NO");
                        BorraFicheroCajon(ko);
                        break;
                    }
                    EsperaCajon(app, std::max(1, app.state<TiemposCajon>().PausaPago * 2));
                    // A machine that stays silent: the operator may give up
                    // while the command has not been taken.
                    if (reloj.elapsed() > app.state<TiemposCajon>().LimiteNiveles) {
                        reloj.restart();
                        auto &d = app.state<EstadoDialogos>();
                        d.TipoMensaje = 2;
                        d.TextoMensaje = QStringLiteral("El cajón esta tardando mucho en responder") + u'\r'
                                         + QStringLiteral("¿desea seguir esperando?");
                        MuestraMensaje(app);
                        if (!d.RespuestaDialogo && retiraComando(app, ruta)) {
                            c.EstadoCobroPedidos = QStringLiteral("NO");
                            break;
                        }
                    }
                }
            }
        }
        PonPunteroNormal();
        return true;
    } catch (const std::exception &) {
        PonPunteroNormal();
        BloqueTemporalCajon(app, false);
        return false;
    }
}

void CierraEsperaCajon(App &app)
{
    if (FrmMensajeCajonEspera *e = app.state<EsperaCajonAbierta>().Abierta; e && e->isVisible())
        e->done(e->result());
}

void RegistraRespuestaPagoCajon(App &app, const QString &ruta, const QString &clave)
{
    auto &c = app.state<EstadoCajon>();
    double extra = 0;
    if (app.state<ParametrosCobro>().CajonTipo == u"1") {
        c.RutaXmlCajon = ruta;
        c.TipoXmlCajon = QStringLiteral("VENTAS");
        LeeXmlCajon(app);
    } else {
        extra = LeeRespuestaPagoCajon(app, ruta, clave);
    }
    if (extra == 0)
        return;
    try {
        GrabaDescuadreCajon(app, extra, clave);
    } catch (const std::exception &e) {
        // The machine holds the money: the booking is kept and tried again.
        const QString carpeta = carpetaPendientes(app);
        QDir().mkpath(carpeta);
        EscribeLineaFichero(textoPagoCajon(extra), QDir(carpeta).filePath(QStringLiteral("descuadre_") + clave + QStringLiteral(".dat")));
        EscribeLog(app, QStringLiteral("No se pudo registrar el descuadre del cajon ") + clave + u' ' + TextoError(e));
        auto &d = app.state<EstadoDialogos>();
        d.TipoMensaje = 1;
        d.TextoMensaje = QStringLiteral("El cajón ha cobrado, pero no se pudo registrar el descuadre de ")
                         + FormateaDosDecimales(std::abs(extra / 100)) + u'\r'
                         + QStringLiteral("Se volverá a intentar más tarde");
        MuestraMensaje(app);
    }
}

double LeeRespuestaPagoCajon(App &app, const QString &ruta, const QString &clave)
{
    auto &c = app.state<EstadoCajon>();
    c.ImporteEntregadoCajon.clear();
    c.ImporteCambioCajon.clear();
    bool leido = false;
    QString linea = LeePrimeraLineaCajon(ruta, &leido);
    const QString original = linea;
    auto falla = [&] {
        c.ImporteEntregadoCajon = QStringLiteral("0");
        c.ImporteCambioCajon = QStringLiteral("0");
        c.EntregadoDocumento.clear();
        c.CambioDocumento.clear();
        return 0.0;
    };
    if (!leido) {
        EscribeLog(app, QStringLiteral("No se puede leer la respuesta del cajon ") + ruta);
        return falla();
    }
    double extra = 0;
    const int marca = linea.indexOf(QLatin1String("+MASFONDOS"));
    if (marca >= 0) {
        const auto valor = fmt::parseNumber(linea.mid(marca + 10).trimmed());
        if (!valor) {
            EscribeLog(app, QStringLiteral("No se puede sacar importe cobrado-devolucion"));
            EscribeLog(app, original);
            return falla();
        }
        extra = *valor;
        linea = linea.mid(1);
        linea = linea.mid(linea.indexOf(u'#') + 1);
    } else if (linea.startsWith(u'#')) {
        linea = linea.mid(1);
    }
    const QStringList piezas = linea.split(u'#');
    std::optional<double> v[4];
    for (int i = 0; i < 4 && i < piezas.size(); ++i)
        v[i] = piezas[i].trimmed().isEmpty() ? std::nullopt : fmt::parseNumber(piezas[i].trimmed());
    if (!v[0] || !v[1] || !v[2] || !v[3]) {
        EscribeLog(app, QStringLiteral("No se puede sacar importe cobrado-devolucion"));
        EscribeLog(app, original);
        return falla();
    }
    const double entregado = (*v[0] + *v[2]) / 100;
    const double cambio = (*v[1] + *v[3]) / 100;
    c.ImporteEntregadoCajon = textoPagoCajon(entregado);
    c.ImporteCambioCajon = textoPagoCajon(cambio);
    GrabaCobroManual(app, clave, textoSegunComa(app, entregado), textoSegunComa(app, cambio), false, 0, false,
                     QString());
    const QString signo = app.state<ParametrosMoneda>().SimboloMoneda;
    muestraUltimaVenta(app, QStringLiteral("Ult.") + FormateaDosDecimales(entregado - cambio) + u' ' + signo + u' '
                                + u'\r' + QStringLiteral("Entregado ") + FormateaDosDecimales(entregado) + u' ' + signo
                                + QStringLiteral("Devol ") + FormateaDosDecimales(cambio) + u' ' + signo + u' ');
    ImprimeVisorTotales(app, QStringLiteral("Total ") + FormateaDosDecimales(entregado - cambio) + u' ' + signo + u' ',
                        QStringLiteral("Devol.") + FormateaDosDecimales(cambio) + u' ' + signo + u' ');
    c.EntregadoDocumento = c.ImporteEntregadoCajon;
    c.CambioDocumento = c.ImporteCambioCajon;
    return extra;
}

void ReintentaDescuadresPendientes(App &app)
{
    const QDir carpeta(carpetaPendientes(app));
    if (!carpeta.exists())
        return;
    for (const QString &nombre : carpeta.entryList({QStringLiteral("descuadre_*.dat")}, QDir::Files)) {
        const QString ruta = carpeta.filePath(nombre);
        const auto extra = fmt::parseNumber(LeePrimeraLineaCajon(ruta).trimmed());
        const QString clave = nombre.mid(10, nombre.size() - 14);
        try {
            if (extra)
                GrabaDescuadreCajon(app, *extra, clave);
            QFile::remove(ruta);
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("No se pudo registrar el descuadre del cajon ") + clave + u' ' + TextoError(e));
        }
    }
}

} // namespace tpv
