/*
 * Charges amounts through the cash machine by writing a command file and looking for its .OK or
 * .KO answer. A sale and an order collection wait for the answer in a loop here, while
 * CrearFicheroPagoCashDro sends and returns. A valid answer fills the delivered and change amounts
 * in EstadoCajon and books any extra funds; a payment whose outcome stays unknown becomes a
 * pending row. TickCarpetaCajon later matches late answers with those rows, and
 * ReintentaDescuadresPendientes books the imbalances that could not be stored at the time.
 */
#include "payment/pago_cajon.h"

#include "core/avisos.h"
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
#include "payment/operaciones_pendientes.h"
#include "payment/respuestas_cajon.h"
#include "payment/tarjetas_tratadas.h"
#include "platform/vb_format.h"
#include "platform/wait.h"
#include "state/parametros_cobro.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/ajustes_caja.h"
#include "state/parametros_moneda.h"
#include "state/estado_cajon.h"
#include "core/venta_abierta.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace tpv {

namespace {

// How old an answer lying in the folder must be before it is taken for one
// no payment waits for any more.
int margenRespuestas(App &app)
{
    // Milliseconds, and at least one minute. The sum covers a command that waits to be taken and
    // is then worked on: with LimitePago 90000, LimiteNiveles 30000 and LimiteComando 45000 the
    // margin is 120000. A shorter margin could take an answer away from a payment still waiting
    // for it.
    const auto &t = app.state<TiemposCajon>();
    return std::max({60000, t.LimitePago + t.LimiteNiveles, t.LimiteComando});
}

// The waiting screen while it is open.
struct EsperaCajonAbierta {
    // A QPointer turns null by itself when the dialog is destroyed, so CierraEsperaCajon does not
    // reach a dead screen.
    QPointer<FrmMensajeCajonEspera> Abierta;
};

// An amount the payment screen hands over as text, in cents.
Centimos leeImporte(const QString &texto) { return ACentimos(texto.trimmed()); }

// RegistraRespuestaPagoCajon writes its unbooked imbalances here and ReintentaDescuadresPendientes
// reads them, so both must use this path.
QString carpetaPendientes(App &app) { return app.folder().file(QStringLiteral("seg_CAJON/pendientes")); }

void escribePago(App &app, const QString &importe, const QString &clave, bool aseguraCarpeta)
{
    // The letter V marks a sale; the amount travels as a whole number of cents.
    EscribeComandoCajon(app, QStringLiteral("V"), clave,
                        {CentimosCajon(leeImporte(importe)), app.state<AjustesCajonAutomatico>().CajonBackground},
                        aseguraCarpeta);
}

// A payment the machine took and did not settle: kept pending for the sale
// and told to the operator.
void anotaPagoDesconocido(App &app, const QString &importe, const QString &clave, const QString &motivo,
                          const QString &mesa)
{
    OperacionPendientePago op;
    op.Dispositivo = QString::fromLatin1(kPendienteCajon);
    op.Operacion = QStringLiteral("V");
    op.Referencia = clave;
    op.Mesa = mesa;
    op.Centimos = leeImporte(importe);
    op.Motivo = motivo;
    // A database error is just logged here, so that the notice below still tells the operator to
    // check the machine before charging again.
    try {
        AnotaOperacionPendiente(app, op);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("No se pudo anotar el cobro pendiente del cajón ") + clave + u' ' + TextoErrorRegistro(e));
    }
    Aviso(app, QStringLiteral("No se sabe si el cajón ha cobrado ") + FormateaCentimos(leeImporte(importe))
               + QStringLiteral(" (") + motivo + QStringLiteral(").\rEl cobro queda pendiente: compruebe el cajón "
               "antes de volver a cobrar."));
}

void muestraUltimaVenta(App &app, const QString &caption)
{
    // The caption is kept in the state as well as shown; windows without a label named
    // LblUltimaVenta are passed over.
    app.state<EstadoCajon>().UltimaVentaCajon = caption;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *l = w->findChild<QLabel *>(QStringLiteral("LblUltimaVenta"))) {
            l->setText(caption);
            l->show();
        }
    }
}

} // namespace

QString CentimosCajon(Centimos importe)
{
    // Plain digits without a decimal separator: 12.50 is 1250 cents and gives "1250".
    return QString::number(importe);
}

bool CobraVentaCajon(App &app, const QString &importe, const QString &clave)
{
    auto &c = app.state<EstadoCajon>();
    // Nothing is sent for 0 and the sale counts as paid. The figures are reset so that those of an
    // earlier payment do not remain.
    if (leeImporte(importe) == 0) {
        c.ImporteEntregadoCajon = 0;
        c.ImporteCambioCajon = 0;
        return true;
    }
    FrmMensajeCajonEspera espera(app);
    espera.Operacion = QStringLiteral("Procesando venta ...");
    espera.OperacionTexto = clave;
    espera.ImporteOperacion = importe;
    espera.TipoOperacion = QStringLiteral("Venta");
    espera.RutaFicheroATratar = RutaComandoCajon(app, QStringLiteral("V"), clave);
    // Only a payment that reports itself paid counts as paid.
    app.state<EsperaCajonAbierta>().Abierta = &espera;
    // The screen is registered before it is shown, so that CierraEsperaCajon can end it while the
    // payment runs.
    app.dialogs().show(espera);
    app.state<EsperaCajonAbierta>().Abierta = nullptr;
    return espera.Pagado;
}

bool crearFicheroPagoCashDroVerifica(App &app, const QString &importe, const QString &clave)
{
    // Returns true for one case, a complete .OK answer that RegistraRespuestaPagoCajon accepts.
    // Refusal, cancelling, running out of time and errors give false, and an unknown outcome is
    // also noted as pending.
    auto &c = app.state<EstadoCajon>();
    const QString ok = RutaRespuestaCajon(app, QStringLiteral("V"), clave, QStringLiteral(".OK"));
    const QString ko = RutaRespuestaCajon(app, QStringLiteral("V"), clave, QStringLiteral(".KO"));
    const QString comando = RutaComandoCajon(app, QStringLiteral("V"), clave);
    bool resultado = false;
    try {
        // This exception and the next are caught at the end of the function, which logs them,
        // closes the waiting screen and returns false.
        if (!c.ConCajonAuto)
            throw std::runtime_error("El cajón automático no está activado");
        // An answer already there belongs to another operation of that key:
        // this one is not sent.
        if (QFile::exists(ok) || QFile::exists(ko))
            throw std::runtime_error("Ya hay una respuesta del cajón con la clave " + clave.toStdString());
        AseguraRutaCarpetas(app, CarpetaEnvioCajon(app));
        BloqueTemporalCajon(app, true);
        // Cleared before the command is written; a cancel left from an earlier payment would
        // otherwise end the loop in its first round.
        c.CancelaPagoCajon = false;
        try {
            escribePago(app, importe, clave, true);
        } catch (...) {
            // The block covers the writing of the command and must not outlast a failed write; the
            // error then goes on to the outer handler.
            BloqueTemporalCajon(app, false);
            throw;
        }
        BloqueTemporalCajon(app, false);
        const auto &tiempos = app.state<TiemposCajon>();
        // A configured pause of 0 or less becomes 1, so the loop does rest between looks.
        const int pausa = std::max(1, tiempos.PausaPago);
        // Once the machine has taken the command (it is gone from the
        // exchange folder) only its answer settles the payment, within a
        // time limit; after it the outcome is unknown.
        QElapsedTimer desdeTomado;
        QString desconocido;
        for (;;) {
            // Answers are looked at before the cancel flag, so a payment already answered counts
            // as paid even if the operator cancels in the same round. An answer still being
            // written is not complete and is left for the next round.
            if (RespuestaVentaCompletaCajon(app, ok)) {
                if (RegistraRespuestaPagoCajon(app, ok, clave)) {
                    // Deleted after its amounts have been taken over, not before, because the file
                    // is the machine's record of the payment.
                    BorraFicheroCajon(ok);
                    resultado = true;
                } else {
                    // Kept where it is: read again when the late answers are
                    // looked at.
                    desconocido = QStringLiteral("Respuesta del cajón no válida");
                }
                break;
            }
            // A refusal is a known outcome: the payment ends as not paid and no pending row is
            // written.
            if (RespuestaVentaCompletaCajon(app, ko)) {
                BorraFicheroCajon(ko);
                break;
            }
            if (c.CancelaPagoCajon)
                break;
            // The timer is not valid until started, so this runs once, in the first round that
            // finds the command file gone. Until then the time limit does not apply.
            if (!desdeTomado.isValid() && !QFile::exists(comando))
                desdeTomado.start();
            // With a LimitePago of 90000, a command taken 20 seconds after sending is given up
            // about 110 seconds after sending.
            if (desdeTomado.isValid() && desdeTomado.elapsed() > tiempos.LimitePago) {
                desconocido = QStringLiteral("El cajón no respondió a tiempo");
                break;
            }
            platform::sleepKeepingAlive(0);
            platform::sleepKeepingAlive(pausa);
        }
        // The waiting screen is closed first, so that it is gone when the notice about an unknown
        // outcome appears.
        CierraEsperaCajon(app);
        if (!desconocido.isEmpty())
            anotaPagoDesconocido(app, importe, clave, desconocido, app.state<EstadoVenta>().MesaActual);
        PonPunteroNormal();
        return resultado;
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Fallo en crearFicheroPagoCashDroVerifica"));
        EscribeLog(app, QStringLiteral("V") + clave + QStringLiteral(".txt"));
        EscribeLog(app, TextoErrorRegistro(e));
        CierraEsperaCajon(app);
        BloqueTemporalCajon(app, false);
        PonPunteroNormal();
        return false;
    }
}

namespace {

// Runs the writing of a payment for the cash machine: done, the pointer is
// the normal one again; when a step throws the drawer's block is lifted too
// and the answer is false.
bool pasoPagoCajon(App &app, const std::function<void()> &paso)
{
    // The step's own result is not passed on: true means that it ran to its end without an
    // exception.
    try {
        paso();
        PonPunteroNormal();
        return true;
    } catch (const std::exception &) {
        PonPunteroNormal();
        BloqueTemporalCajon(app, false);
        return false;
    }
}

} // namespace

bool CrearFicheroPagoCashDro(App &app, const QString &importe, QString clave)
{
    // Without an automatic drawer there is nothing to send, and that counts as success.
    if (!app.state<EstadoCajon>().ConCajonAuto)
        return true;
    return pasoPagoCajon(app, [&] {
        const Centimos valor = leeImporte(importe);
        if (valor != 0) {
            BloqueTemporalCajon(app, true);
            // A negative amount is logged but still sent.
            if (valor < 0) {
                EscribeLog(app, QStringLiteral("Cobramos nagativo al cajon . Raro raro"));
                EscribeLog(app, clave);
            }
            escribePago(app, importe, clave, true);
            BloqueTemporalCajon(app, false);
        }
        // Reached for an amount of 0 too, but not when the writing throws. The mark makes
        // atiendeRespuestaSinPendiente leave this key's answer alone, unless its command was
        // withdrawn.
        AnotaTarjetaTratada(app, clave);
    });
}

bool CrearFicheroPagoPedidosCashDro(App &app, const QString &importe, const QString &clave,
                                    const std::function<void()> &enviado)
{
    // The return value says that the steps ran without an exception, not that the money was taken.
    // The outcome is in EstadoCobroPedidos: SI, NO or DESCONOCIDO. An amount of 0 sends nothing
    // and leaves that state as it was, so a caller must not read an old value as the result.
    auto &c = app.state<EstadoCajon>();
    if (!c.ConCajonAuto)
        return true;
    EscribeLog(app, QStringLiteral("Entramos en  CrearFicheroPagoPedidosCashDro"));
    return pasoPagoCajon(app, [&] {
        const Centimos valor = leeImporte(importe);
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
                // Unlike the other payments, this one passes false for aseguraCarpeta.
                escribePago(app, importe, clave, false);
            } catch (...) {
                BloqueTemporalCajon(app, false);
                throw;
            }
            EscribeLog(app, QStringLiteral("terminamos"));
            BloqueTemporalCajon(app, false);
            // Called once the command is written and the block lifted, but before the wait, so the
            // caller can act while the machine works. An empty function is allowed.
            if (enviado)
                enviado();
            // Every till waits for the answer, the one that serves the
            // machine too: the collection is booked from it, within the
            // same time limit as a sale's.
            {
                const QString ok = RutaRespuestaCajon(app, QStringLiteral("V"), clave, QStringLiteral(".OK"));
                const QString ko = RutaRespuestaCajon(app, QStringLiteral("V"), clave, QStringLiteral(".KO"));
                if (!app.state<AjustesCajonAutomatico>().CajonServidor)
                    EscribeLog(app, QStringLiteral("no es cajon servidor "));
                EscribeLog(app, QStringLiteral("Entramos en do events"));
                const auto &tiempos = app.state<TiemposCajon>();
                QElapsedTimer reloj, desdeTomado;
                reloj.start();
                for (;;) {
                    if (RespuestaVentaCompletaCajon(app, ok)) {
                        // An accepted answer sets the state and then removes the file. A rejected
                        // one stays in the folder and the collection is noted as pending without a
                        // sale, so AtiendeRespuestasTardiasCajon can come back to it.
                        if (RegistraRespuestaPagoCajon(app, ok, clave)) {
                            c.EstadoCobroPedidos = QStringLiteral("SI");
                            BorraFicheroCajon(ok);
                        } else {
                            // Kept for the late look; not known as paid.
                            c.EstadoCobroPedidos = QStringLiteral("DESCONOCIDO");
                            anotaPagoDesconocido(app, importe, clave, QStringLiteral("Respuesta del cajón no válida"),
                                                 QString());
                        }
                        break;
                    }
                    if (QFile::exists(ko)) {
                        c.EstadoCobroPedidos = QStringLiteral("NO");
                        BorraFicheroCajon(ko);
                        break;
                    }
                    // Same two stages as in crearFicheroPagoCashDroVerifica: LimitePago counts
                    // from the moment the command file disappears, not from the sending.
                    if (!desdeTomado.isValid() && !QFile::exists(ruta))
                        desdeTomado.start();
                    // Taken by the machine: only its answer settles it,
                    // within the time limit; after it the outcome is unknown.
                    if (desdeTomado.isValid() && desdeTomado.elapsed() > tiempos.LimitePago) {
                        c.EstadoCobroPedidos = QStringLiteral("DESCONOCIDO");
                        anotaPagoDesconocido(app, importe, clave, QStringLiteral("El cajón no respondió a tiempo"),
                                             QString());
                        break;
                    }
                    EsperaCajon(app, std::max(1, tiempos.PausaPago * 2));
                    // A machine that has not taken the command: the operator
                    // may give up and the command is withdrawn.
                    if (!desdeTomado.isValid() && reloj.elapsed() > tiempos.LimiteNiveles) {
                        // The clock starts again before the question, so an operator who goes on
                        // waiting is asked again after another LimiteNiveles: with 30000, at about
                        // 30 and 60 seconds.
                        reloj.restart();
                        auto &d = app.state<EstadoDialogos>();
                        d.TipoMensaje = 2;
                        d.TextoMensaje = QStringLiteral("El cajón esta tardando mucho en responder") + u'\r'
                                         + QStringLiteral("¿desea seguir esperando?");
                        // Both parts are needed. If the operator gives up but the command cannot
                        // be withdrawn, the loop keeps waiting for the answer, since the machine
                        // may be acting on it.
                        if (!MuestraMensaje(app) && RetiraComandoCajon(app, ruta)) {
                            c.EstadoCobroPedidos = QStringLiteral("NO");
                            break;
                        }
                    }
                }
            }
        }
    });
}

void TickCarpetaCajon(App &app)
{
    auto &c = app.state<EstadoCajon>();
    // Spreads the folder work over the ticks: starting from 0, 61 calls just count and the 62nd
    // does the work and sets the counter back to 0.
    if (c.ContadorCarpetaCajon <= 60) {
        ++c.ContadorCarpetaCajon;
        return;
    }
    c.ContadorCarpetaCajon = 0;
    // The folder is tended by the till that serves the machine; the others stop here.
    if (!c.ConCajonAuto || !app.state<AjustesCajonAutomatico>().CajonServidor)
        return;
    // Late answers are read before the folder is cleared, so that a payment reported in them is
    // noted first.
    AtiendeRespuestasTardiasCajon(app);
    VaciaCarpetaCajon(app, CarpetaRespuestaCajon(app), margenRespuestas(app));
}

void CierraEsperaCajon(App &app)
{
    // The dialog ends with the result it already has, so closing it from here does not alter that
    // result. With no screen open or visible nothing happens.
    if (FrmMensajeCajonEspera *e = app.state<EsperaCajonAbierta>().Abierta; e && e->isVisible())
        e->done(e->result());
}

bool RespuestaVentaCompletaCajon(App &app, const QString &ruta)
{
    // Type "1" answers in XML and the others with a line of text, so each has its own test for a
    // finished file. A missing file and one still being written both give false.
    if (app.state<ParametrosCobro>().CajonTipo == u"1")
        return QFile::exists(ruta) && XmlCompletoCajon(ruta);
    QString linea;
    return LeeRespuestaCompletaCajon(ruta, linea) == EstadoRespuestaCajon::Completa;
}

// True means that the customer's payment stands, even if its extra funds could not be booked;
// false means that the answer could not be understood. Callers delete the answer file on true and
// keep it on false.
bool RegistraRespuestaPagoCajon(App &app, const QString &ruta, const QString &clave)
{
    auto &c = app.state<EstadoCajon>();
    // Starts at 0 because an XML answer yields no extra funds; the text format may replace it with
    // an amount, or with no value when the answer is invalid.
    std::optional<Centimos> extra = 0;
    if (app.state<ParametrosCobro>().CajonTipo == u"1") {
        const auto venta = LeeVentaXmlCajon(ruta);
        if (!venta) {
            EscribeLog(app, QStringLiteral("Respuesta del cajón no válida ") + ruta);
            return false;
        }
        // The pair holds the money delivered and the amount kept: 2000 and 1750 give a change of
        // 250.
        c.ImporteEntregadoCajon = venta->first;
        c.ImporteCambioCajon = venta->first - venta->second;
    } else {
        extra = LeeRespuestaPagoCajon(app, ruta, clave);
    }
    if (!extra)
        return false;
    if (*extra == 0)
        return true;
    try {
        GrabaDescuadreCajon(app, *extra, clave);
    } catch (const std::exception &e) {
        // The machine holds the money: the booking is kept and tried again.
        const QString carpeta = carpetaPendientes(app);
        // The booking is kept under a name and format that ReintentaDescuadresPendientes reads
        // back: an extra of -250 for key A7 becomes descuadre_A7.dat holding -250 and a line end.
        QDir().mkpath(carpeta);
        EscribeFicheroCompletoCajon(QDir(carpeta).filePath(QStringLiteral("descuadre_") + clave + QStringLiteral(".dat")),
                                    QByteArray::number(*extra) + "\r\n");
        EscribeLog(app, QStringLiteral("No se pudo registrar el descuadre del cajon ") + clave + u' ' + TextoErrorRegistro(e));
        Aviso(app, QStringLiteral("El cajón ha cobrado, pero no se pudo registrar el descuadre de ")
                   + FormateaCentimos(std::abs(*extra)) + u'\r'
                   + QStringLiteral("Se volverá a intentar más tarde"));
    }
    return true;
}

std::optional<Centimos> LeeRespuestaPagoCajon(App &app, const QString &ruta, const QString &clave)
{
    auto &c = app.state<EstadoCajon>();
    // Cleared before reading, so that a failed answer does not leave the figures of the payment
    // before it.
    c.ImporteEntregadoCajon = 0;
    c.ImporteCambioCajon = 0;
    QString linea;
    const EstadoRespuestaCajon estado = LeeRespuestaCompletaCajon(ruta, linea);
    // linea is cut down below; the copy lets the log show the answer as it came.
    const QString original = linea;
    // On failure the document's figures are cleared as well, while a good answer sets them at the
    // very end.
    auto falla = [&]() -> std::optional<Centimos> {
        c.EntregadoDocumento = 0;
        c.CambioDocumento = 0;
        return std::nullopt;
    };
    if (estado != EstadoRespuestaCajon::Completa) {
        EscribeLog(app, QStringLiteral("No se puede leer la respuesta del cajon ") + ruta);
        return falla();
    }
    std::optional<qint64> extra = 0;
    // With the mark, the figure after its 10 characters is the extra and the first field is
    // dropped. "#7#2000#0#0#250+MASFONDOS300" gives extra 300 and leaves "2000#0#0#250". Without
    // the mark just a leading # goes: "#2000#250#0#0" becomes "2000#250#0#0".
    const int marca = linea.indexOf(QLatin1String("+MASFONDOS"));
    if (marca >= 0) {
        extra = CentimosCajonEstrictos(linea.mid(marca + 10), true);
        linea = linea.left(marca);
        while (linea.endsWith(u'#'))
            linea.chop(1);
        linea = linea.mid(1);
        linea = linea.mid(linea.indexOf(u'#') + 1);
    } else if (linea.startsWith(u'#')) {
        linea = linea.mid(1);
    }
    const QStringList piezas = linea.split(u'#');
    std::optional<qint64> v[4];
    // Fields beyond the fourth are ignored; missing ones stay without a value.
    for (int i = 0; i < 4 && i < piezas.size(); ++i)
        v[i] = CentimosCajonEstrictos(piezas[i]);
    // One unreadable figure rejects the whole answer instead of counting as 0, which would give a
    // wrong change or total.
    if (!extra || !v[0] || !v[1] || !v[2] || !v[3]) {
        EscribeLog(app, QStringLiteral("No se puede sacar importe cobrado-devolucion"));
        EscribeLog(app, original);
        return falla();
    }
    // The first and third figures are money delivered, the second and fourth money given back.
    // "2000#0#0#250" is 2000 delivered, 250 returned and so 1750 charged.
    const Centimos entregado = *v[0] + *v[2];
    const Centimos cambio = *v[1] + *v[3];
    c.ImporteEntregadoCajon = entregado;
    c.ImporteCambioCajon = cambio;
    (void)clave;
    const QString signo = app.state<ParametrosMoneda>().SimboloMoneda;
    muestraUltimaVenta(app, QStringLiteral("Ult.") + FormateaCentimos(entregado - cambio) + u' ' + signo + u' '
                                + u'\r' + QStringLiteral("Entregado ") + FormateaCentimos(entregado) + u' ' + signo
                                + QStringLiteral("Devol ") + FormateaCentimos(cambio) + u' ' + signo + u' ');
    const QString totalVisor = QStringLiteral("Total ") + FormateaCentimos(entregado - cambio) + u' ' + signo + u' ';
    const QString cambioVisor = QStringLiteral("Devol.") + FormateaCentimos(cambio) + u' ' + signo + u' ';
    // The total overlay of the sales screen shows the machine's figures; the
    // customer display gets them too while the overlay is hidden.
    EnvioTotales(app, totalVisor, cambioVisor);
    ImprimeVisorTotales(app, totalVisor, cambioVisor);
    c.EntregadoDocumento = c.ImporteEntregadoCajon;
    c.CambioDocumento = c.ImporteCambioCajon;
    return *extra;
}

namespace {

// What a complete late sale answer reports, for the operation's note
// ("El cajón cobró tarde: entregado X, cambio Y"), and the amount kept by
// the machine in `neto` when it can be told; empty for a protocol error.
QString notaCobroTardio(App &app, const QString &ok, std::optional<qint64> &neto)
{
    // Reads the answer without touching EstadoCajon or the customer display, unlike
    // LeeRespuestaPagoCajon, so a late answer does not change the figures of the sale now on
    // screen.
    neto.reset();
    if (app.state<ParametrosCobro>().CajonTipo == u"1") {
        const auto venta = LeeVentaXmlCajon(ok);
        if (!venta)
            return {};
        neto = venta->second;
        return QStringLiteral("El cajón cobró tarde: entregado %1, cambio %2")
            .arg(FormateaDosDecimales(double(venta->first) / 100),
                 FormateaDosDecimales(double(venta->first - venta->second) / 100));
    }
    QString linea;
    LeeRespuestaCompletaCajon(ok, linea);
    // The net amount is not worked out from an answer with extra funds. The note carries the start
    // of the line itself and neto stays empty, which callers must allow for.
    if (linea.contains(QLatin1String("+MASFONDOS")))
        return QStringLiteral("El cajón cobró tarde: ") + linea.left(120);
    const QStringList piezas = linea.startsWith(u'#') ? linea.mid(1).split(u'#') : linea.split(u'#');
    std::optional<qint64> v[4];
    for (int i = 0; i < 4 && i < piezas.size(); ++i)
        v[i] = CentimosCajonEstrictos(piezas[i]);
    if (!v[0] || !v[1] || !v[2] || !v[3])
        return {};
    // Delivered less returned: "#2000#250#0#0" gives 2000 + 0 - 250 - 0 = 1750.
    neto = *v[0] + *v[2] - *v[1] - *v[3];
    return QStringLiteral("El cajón cobró tarde: entregado %1, cambio %2")
        .arg(FormateaDosDecimales(double(*v[0] + *v[2]) / 100), FormateaDosDecimales(double(*v[1] + *v[3]) / 100));
}

// An answer whose command this till withdrew, or never recorded: booked as
// an operation to pay back or resolve, and told. The answers of pending
// commands are left to the look above; an answer of no record is taken
// only once old enough not to be one a payment is still waiting for.
void atiendeRespuestaSinPendiente(App &app, const QFileInfo &fichero)
{
    const QString nombre = fichero.fileName();
    // The name is letter, key and ending: "VA12.OK" is letter V and key A12. Taking the last dot
    // lets a key contain dots; a dot before position 2 leaves no room for a key.
    const int punto = nombre.lastIndexOf(u'.');
    if (punto < 2)
        return;
    const QString final = nombre.mid(punto).toUpper();
    if (final != u".OK" && final != u".KO")
        return;
    const QString letra = nombre.left(1).toUpper();
    const QString clave = nombre.mid(1, punto - 1);
    const std::optional<OperacionPendientePago> op = UltimaOperacionCajon(app, letra, clave);
    // Still pending, so the first pass of AtiendeRespuestasTardiasCajon is the one to deal with
    // it.
    if (op && op->Resolucion.isEmpty())
        return;
    // True only when a row exists, which is why op may be used below wherever retirada holds.
    const bool retirada = op && op->Resolucion == u"RETIRADA";
    const bool dinero = letra == u"V" || letra == u"P";
    // The answer to a withdrawn command goes on at whatever age. Any other must have no row at
    // all, be a sale (V) or a payout (P), and have reached the age of margenRespuestas.
    if (!retirada && (op || !dinero || fichero.lastModified().msecsTo(QDateTime::currentDateTime()) < margenRespuestas(app)))
        return;
    // A payment handed over without waiting is booked by the flush.
    QString tratado = clave;
    if (!retirada && EsTarjetaTratada(app, tratado))
        return;
    const QString carpeta = CarpetaRespuestaCajon(app);
    if (final == u".KO") {
        EscribeLog(app, QStringLiteral("El cajón rechazó una operación ") + (retirada ? QStringLiteral("retirada ")
                                                                               : QStringLiteral("desconocida "))
                            + letra + clave);
        // A refusal moved no money, so it is logged and put away without a row or a notice.
        ArchivaFicheroCajon(app, nombre, carpeta);
        return;
    }
    // An unfinished sale answer stays in the folder for the next look.
    if (letra == u"V" && !RespuestaVentaCompletaCajon(app, fichero.filePath()))
        return;
    std::optional<qint64> neto;
    // A net amount can come from a sale only; for other letters, or a sale that cannot be read,
    // neto stays empty and a general note is used.
    QString nota = letra == u"V" ? notaCobroTardio(app, fichero.filePath(), neto) : QString();
    if (nota.isEmpty())
        nota = QStringLiteral("El cajón hizo tarde la operación ") + letra + clave;
    const QString que = retirada ? QStringLiteral("que se había retirado") : QStringLiteral("que esta caja no conoce");
    if (retirada) {
        ReabreOperacionRetirada(app, op->Id, nota + u' ' + que, neto);
    } else {
        OperacionPendientePago nueva;
        nueva.Dispositivo = QString::fromLatin1(kPendienteCajon);
        nueva.Operacion = letra;
        nueva.Referencia = clave;
        // With no known net the row asks for 0 and reports no amount, which keeps "unknown" apart
        // from a reported 0.
        nueva.Centimos = neto.value_or(0);
        nueva.CentimosRespuesta = neto;
        nueva.Motivo = nota + u' ' + que;
        AnotaOperacionPendiente(app, nueva);
    }
    // Put away after the row is written: if the database throws, the file is still in the folder
    // and is tried again.
    ArchivaFicheroCajon(app, nombre, carpeta);
    EscribeLog(app, nota + u' ' + que + QStringLiteral(" (") + letra + clave + u')');
    // Told at the till that withdrew it, or at the one that looks.
    if (!retirada || op->Caja == app.state<AjustesCaja>().CajaDefecto) {
        const QString importe = neto ? FormateaDosDecimales(double(*neto) / 100) + u' ' : QString();
        AvisoImportante(app, QStringLiteral("El cajón ha hecho una operación %1 %2(%3).\rQueda pendiente: %4")
                                 .arg(que, importe, letra + clave,
                                      op && !op->Mesa.isEmpty()
                                          ? QStringLiteral("se resolverá en el próximo cobro de ") + op->Mesa + u'.'
                                          : QStringLiteral("compruebe el cajón y devuélvalo o anótelo.")));
    }
}

} // namespace

void AtiendeRespuestasTardiasCajon(App &app)
{
    std::vector<OperacionPendientePago> pendientes;
    try {
        // Without the list of pending rows the whole look is dropped, folder pass included, and
        // the files wait for a later call.
        pendientes = OperacionesPendientesCajon(app);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("No se pudieron leer los cobros pendientes del cajón ") + TextoErrorRegistro(e));
        return;
    }
    for (const OperacionPendientePago &op : pendientes) {
        const QString clave = op.Referencia;
        const QString letra = op.Operacion.isEmpty() ? QStringLiteral("V") : op.Operacion;
        const QString ok = RutaRespuestaCajon(app, letra, clave, QStringLiteral(".OK"));
        const QString ko = RutaRespuestaCajon(app, letra, clave, QStringLiteral(".KO"));
        // Each operation has its own handler, so one bad file or database error does not hold up
        // the rest.
        try {
            if (RespuestaVentaCompletaCajon(app, ko)) {
                // The log line is written by the call that closed the row; the file is put away
                // even if another till closed it first.
                if (ResuelveOperacionPendiente(app, op.Id, QStringLiteral("NO COBRADA")))
                    EscribeLog(app, QStringLiteral("El cajón rechazó tarde el cobro ") + clave);
                ArchivaFicheroCajon(app, QFileInfo(ko).fileName(), CarpetaRespuestaCajon(app));
                continue;
            }
            if (letra != u"V") {
                // Another command of the machine: its answer is noted on
                // the pending operation for the operator.
                if (!QFile::exists(ok))
                    continue;
                QString nota;
                if (letra == u"L") {
                    const auto centimos = CentimosRespuestaCajon(app, QFileInfo(ok).fileName(),
                                                                 QStringLiteral("IMPORTECARGADO"));
                    if (!centimos) {
                        // The reason is compared first, so an unreadable answer that stays in the
                        // folder does not cause the same update at every look.
                        if (op.Motivo != QStringLiteral("Respuesta del cajón no válida"))
                            AnotaMotivoPendiente(app, op.Id, QStringLiteral("Respuesta del cajón no válida"));
                        continue;
                    }
                    nota = QStringLiteral("El cajón recibió tarde un ingreso de ")
                           + FormateaDosDecimales(double(*centimos) / 100);
                } else {
                    nota = QStringLiteral("El cajón hizo tarde la operación ") + letra + clave;
                }
                // A payout the machine reports done is known paid: its amount is
                // recorded, so that whoever settles it asks no one.
                if (letra == u"P")
                    AnotaRespuestaTardiaCajon(app, op.Id, nota, op.Centimos);
                else
                    AnotaMotivoPendiente(app, op.Id, nota);
                EscribeLog(app, nota + QStringLiteral(" (") + clave + u')');
                // Once archived, the answer is not found by the next look, so the note is written
                // once. The row itself stays pending.
                ArchivaFicheroCajon(app, QFileInfo(ok).fileName(), CarpetaRespuestaCajon(app));
                continue;
            }
            if (!RespuestaVentaCompletaCajon(app, ok))
                continue;
            std::optional<qint64> neto;
            const QString nota = notaCobroTardio(app, ok, neto);
            if (nota.isEmpty()) {
                // A protocol error: the answer stays for the next look.
                const QString error = QStringLiteral("Respuesta del cajón no válida");
                if (op.Motivo != error) {
                    AnotaMotivoPendiente(app, op.Id, error);
                    EscribeLog(app, error + u' ' + ok);
                }
                continue;
            }
            // When the net cannot be told, as with extra funds, the amount asked for is recorded
            // instead: a charge of 1750 is then settled as 1750.
            AnotaRespuestaTardiaCajon(app, op.Id, nota, neto.value_or(op.Centimos));
            EscribeLog(app, nota + QStringLiteral(" (") + clave + u')');
            ArchivaFicheroCajon(app, QFileInfo(ok).fileName(), CarpetaRespuestaCajon(app));
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("No se pudo anotar la respuesta tardía del cajón ") + clave + u' '
                                + TextoErrorRegistro(e));
        }
    }
    // Then every other answer of the folder.
    const QString carpeta = CarpetaRespuestaCajon(app);
    // An empty path must not reach QDir, which would take it for the current directory and list
    // unrelated files.
    if (carpeta.isEmpty())
        return;
    // Answers of pending rows left in place by the loop above turn up here again and are passed
    // over because their Resolucion is empty.
    for (const QFileInfo &f : QDir(carpeta).entryInfoList(QDir::Files, QDir::Name)) {
        try {
            atiendeRespuestaSinPendiente(app, f);
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("No se pudo anotar la respuesta del cajón ") + f.fileName() + u' '
                                + TextoErrorRegistro(e));
        }
    }
}

void ReintentaDescuadresPendientes(App &app)
{
    const QDir carpeta(carpetaPendientes(app));
    if (!carpeta.exists())
        return;
    for (const QString &nombre : carpeta.entryList({QStringLiteral("descuadre_*.dat")}, QDir::Files)) {
        const QString ruta = carpeta.filePath(nombre);
        QString linea;
        // A file not completely written is left for another run.
        if (LeeRespuestaCompletaCajon(ruta, linea) != EstadoRespuestaCajon::Completa)
            continue;
        const auto extra = CentimosCajonEstrictos(linea, true);
        // Takes off the 10 characters of "descuadre_" and the 4 of ".dat": "descuadre_A7.dat" has
        // 16, so 2 remain from position 10 and the key is A7. The name must stay in step with
        // RegistraRespuestaPagoCajon.
        const QString clave = nombre.mid(10, nombre.size() - 14);
        if (!extra) {
            EscribeLog(app, QStringLiteral("Descuadre pendiente del cajon no válido ") + nombre);
            continue;
        }
        // Claimed first by moving it aside: booked once even when its
        // removal afterwards fails or another look runs meanwhile.
        const QString tomado = ruta + QStringLiteral(".tomado");
        // QFile::rename does not overwrite, so it fails if the file is gone or a claimed one
        // already exists, and the booking is skipped in this run. The new ending no longer fits
        // the descuadre_*.dat filter.
        if (!QFile::rename(ruta, tomado))
            continue;
        try {
            // The first try may have stored the movement and failed afterwards, for example at the
            // receipt; the check keeps it from being booked twice.
            if (!DescuadreCajonRegistrado(app, clave))
                GrabaDescuadreCajon(app, *extra, clave);
            if (!QFile::remove(tomado))
                EscribeLog(app, QStringLiteral("No se pudo borrar el descuadre ya registrado ") + tomado);
        } catch (const std::exception &e) {
            // Gives the file its old name back, so that the next run finds it and tries again.
            QFile::rename(tomado, ruta);
            EscribeLog(app, QStringLiteral("No se pudo registrar el descuadre del cajon ") + clave + u' ' + TextoErrorRegistro(e));
        }
    }
}

} // namespace tpv
