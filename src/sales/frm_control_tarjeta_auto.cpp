/*
 * Polls the card result folder and turns each answer for a document of this till into a recorded
 * payment or a recovered document. Timer1 starts a pass, RevisaCarpetaTarjetas walks the files and
 * TrataResultadoTarjeta decides on each one: an approval is archived, recorded, printed and sent,
 * a refusal goes to RecuperaDocumentoCancelado. What the operator must be told is left in the
 * shared EstadoDialogos, and Timer2 shows it half a second later. The order of archiving,
 * recording and leaving the handled-payments list is what keeps an answer from being recorded
 * twice. The single monitor lives in the application state between MuestraMonitorTarjetas and
 * CierraMonitorTarjetas.
 */
#include "sales/frm_control_tarjeta_auto.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/consultas_articulos.h"
#include "core/datos_operador_mesa.h"
#include "core/documento.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "documents/opciones.h"
#include "documents/recibo_venta.h"
#include "payment/control_cajon.h"
#include "sales/frm_cajon_zapper_auto.h"
#include "payment/marco_cajon.h"
#include "payment/pago_tarjeta.h"
#include "payment/tarjetas_tratadas.h"
#include "core/lineas_mesa.h"
#include "orders/aparcados.h"
#include "platform/wait.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/estado_cajon.h"
#include "state/estado_cierre_venta.h"
#include "state/estado_facturacion_certificada.h"
#include "state/parametros_filas_creadas.h"
#include "core/servicios.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTime>
#include <QTimer>

#include <cmath>
#include <memory>

namespace tpv {

namespace {

// Milliseconds from the end of one pass to the start of the next, since the timer is single-shot
// and rearmed only after the work.
constexpr int kTurnoTarjetas = 5000;

// Owns the one monitor of the application; resetting the pointer destroys the window and, with it,
// both timers.
struct MonitorTarjetasAbierto {
    std::unique_ptr<Frm_ControlTarjetaAuto> monitor;
};

// The setting holds "-99" when no folder is configured; that becomes an empty string, which
// RevisaCarpetaTarjetas takes as nothing to look at.
QString carpetaResultados(App &app)
{
    const QString r = app.state<AjustesDispositivos>().TarjetaRutaResult;
    return r == u"-99" ? QString() : r;
}

// The amount a card payment took, as the card answer's record and receipt
// write it: two decimals in the desktop's number format.
QString textoCobradoTarjeta(Centimos centimos) { return QLocale().toString(double(centimos) / 100.0, 'f', 2); }

} // namespace

// The window has no parent, so its lifetime is that of the unique_ptr in MonitorTarjetasAbierto.
// The folders are seen to before the first turn is armed, and construction alone is enough to
// start the polling.
Frm_ControlTarjetaAuto::Frm_ControlTarjetaAuto(App &app)
    : QWidget(nullptr, Qt::Tool)
    , m_app(app)
{
    setObjectName(QStringLiteral("Frm_ControlTarjetaAuto"));
    resize(9, 9);
    RevisandoCarpeta = 0;
    const auto &d = app.state<AjustesDispositivos>();
    if (d.TarjetaRuta != u"-99" && !d.TarjetaRuta.isEmpty())
        AseguraRutaCarpetas(app, d.TarjetaRuta);
    if (!carpetaResultados(app).isEmpty())
        AseguraRutaCarpetas(app, carpetaResultados(app));
    AseguraRutaCarpetas(app, app.folder().file(QStringLiteral("seg_tarjetas")));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Single-shot, so a pass that takes longer than the interval cannot have further turns pile up
    // behind it.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &Frm_ControlTarjetaAuto::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &Frm_ControlTarjetaAuto::Timer2_Timer);
    Timer1->setInterval(kTurnoTarjetas);
    Timer1->start();
}

void Frm_ControlTarjetaAuto::Timer1_Timer()
{
    Timer1->stop();
    // Leaving here without rearming is right: the pass in progress restarts Timer1 when it ends.
    // The folder setting is read afresh at each turn, so a changed path counts from the next one.
    if (RevisandoCarpeta != 0)
        return;
    RevisandoCarpeta = 1;
    RevisaCarpetaTarjetas(carpetaResultados(m_app));
}

// Whatever the folder holds, the end of this method must be reached: it rearms Timer1 and clears
// RevisandoCarpeta, and without either the polling would stop for good.
void Frm_ControlTarjetaAuto::RevisaCarpetaTarjetas(const QString &carpeta)
{
    const QDir dir(carpeta);
    // The empty test is needed because a QDir built on an empty path stands for the program's
    // working directory, whose files would then be examined.
    if (!carpeta.isEmpty() && dir.exists()) {
        // The list is taken once, in name order; a file that arrives during the pass waits for the
        // next turn.
        const QFileInfoList ficheros = dir.entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo &f : ficheros) {
            platform::sleepKeepingAlive(0);
            // Caught file by file, so that one bad answer neither hides the ones after it nor
            // skips the rearming below.
            try {
                TrataResultadoTarjeta(f);
            } catch (const std::exception &e) {
                EscribeLog(m_app, QStringLiteral("TrataResultadoTarjeta ") + f.fileName() + u' ' + TextoErrorRegistro(e));
            }
        }
    }
    Timer1->setInterval(kTurnoTarjetas);
    Timer1->start();
    RevisandoCarpeta = 0;
}

// Splits the name into letter, document code and ending, ignoring case: "vXA123.ok" becomes
// "VXA123.OK", the last dot is at 6, the letter is "V", the code "XA123" and the ending "OK". A
// file that fails one of the tests is left where it is.
void Frm_ControlTarjetaAuto::TrataResultadoTarjeta(const QFileInfo &fichero)
{
    const QString nombre = fichero.fileName().toUpper();
    const qsizetype punto = nombre.lastIndexOf(u'.');
    // No dot gives -1 and "V.OK" gives 1; in both cases there would be no document code between
    // the letter and the dot.
    if (punto < 2)
        return;
    const QString final = nombre.mid(punto + 1);
    const QString letra = nombre.left(1);
    QString codigo = nombre.mid(1, punto - 1);
    if (letra != u"V" || (final != u"OK" && final != u"KO"))
        return;
    // Only documents on this till's handled-payments list go on. It is also what makes a leftover
    // file harmless once its document has been taken off that list.
    if (!EsTarjetaTratada(m_app, codigo))
        return;
    const QString ruta = fichero.absoluteFilePath();
    auto &dialogos = m_app.state<EstadoDialogos>();
    // Shared by the two ways a payment can fail. Timer2 is started only when the recovery returns
    // false, because on true the operator has already seen the notice. An empty path means there
    // is no result file left to delete.
    const auto cancela = [&](const QString &resultado) {
        // The repeat key no longer offers a document whose payment failed.
        m_app.state<EstadoCierreVenta>().CodigoDocumento.clear();
        dialogos.TipoMensaje = 1;
        if (!RecuperaDocumentoCancelado(m_app, codigo, resultado)) {
            Timer2->setInterval(500);
            Timer2->start();
        }
    };
    // The content of a refusal is not read, the ending is enough; the recovery deletes the file.
    if (final == u"KO") {
        cancela(ruta);
        return;
    }
    const QString leido = LeeResultadoTarjeta(ruta);
    if (leido.isEmpty()) {
        EscribeLog(m_app, QStringLiteral("Datos en blanco de resultado tarjeta"));
        EscribeLog(m_app, ruta);
        BorraFicheroCajon(ruta);
        return;
    }
    // The file leaves the result folder before anything is recorded: what
    // follows is done once, whatever fails on the way.
    GuardaCopiaTarjetas(m_app, fichero.fileName(), fichero.absolutePath());
    // Whether the source is still there is the test of the move. The document stays on the list
    // and the file in the folder, so the next turn tries again.
    if (QFileInfo::exists(ruta)) {
        // Not moved: nothing is recorded until it can be.
        EscribeLog(m_app, QStringLiteral("No se puede archivar el resultado de tarjeta ") + ruta);
        return;
    }
    bool imprime = true;
    const qsizetype barra = leido.indexOf(u'|');
    const QString linea1 = leido.left(barra);
    const QString linea2 = leido.mid(barra + 1);
    try {
        // This evaluation must come before any recording. The path passed on refusal is empty
        // because the file has already left the result folder.
        if (ProcesaResultadoTarjeta(m_app, linea1, linea2) != u"OK") {
            // No approval code: the payment did not take place.
            cancela(QString());
            return;
        }
        auto &cajon = m_app.state<EstadoCajon>();
        // The fifth "#" field of the second line is the amount in cents: "a#b#c#d#1250" gives
        // 1250, written as 12.50 in the desktop's format. A missing or non-numeric field gives 0.
        const qlonglong centimos = linea2.split(u'#').value(4).trimmed().toLongLong();
        // Kept in EstadoCajon because the printing and the electronic receipt below read the
        // amount from there; a card payment has no change.
        cajon.ImporteEntregadoCajon = centimos;
        cajon.ImporteCambioCajon = 0;
        GrabaCobroManual(m_app, codigo, textoCobradoTarjeta(centimos), QStringLiteral("0"), false, 0, true, QString());
        // Whether to print is asked before the next line takes the document off the list.
        imprime = ImprimeTarjetaTratada(m_app, codigo);
        QuitaTarjetaTratada(m_app, codigo);
    } catch (const std::exception &e) {
        // Not taken up again: the operator checks the payment by hand.
        EscribeLog(m_app, QStringLiteral("Resultado tarjeta ") + codigo + u' ' + TextoErrorRegistro(e));
        // The file is already archived, so no later turn can repeat this answer; the operator is
        // the one who must settle it.
        dialogos.TextoMensaje = QStringLiteral("No se ha podido anotar el resultado de la tarjeta del Doc ") + codigo
            + QStringLiteral(". Revise el cobro en el datáfono.");
        dialogos.TipoMensaje = 1;
        Timer2->setInterval(500);
        Timer2->start();
        return;
    }
    // Neither printed nor sent when the payment was started not to print.
    if (!m_app.state<ParametrosFilasCreadas>().CajonImpCobro || !imprime)
        return;
    // The payment is recorded by now, so a printing failure is only logged and must not reach the
    // receipt step or look like a failed payment.
    try {
        ImprimeDocumentoCobrado(m_app, codigo, textoCobradoTarjeta(m_app.state<EstadoCajon>().ImporteEntregadoCajon),
                                QStringLiteral("0"));
        EscribeLog(m_app, QStringLiteral("doc cerrado Tarjeta Ok"));
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("doc cerrado Tarjeta Ok, sin imprimir ") + TextoErrorRegistro(e));
    }
    // The electronic receipt of the document the terminal charged; the
    // recorded payment stands whatever happens to it.
    try {
        QString pagado = textoCobradoTarjeta(m_app.state<EstadoCajon>().ImporteEntregadoCajon);
        QString cambio = QStringLiteral("0");
        // The code is handed over in three pieces: "XA123" goes as "X", "A" and "123".
        EnviarReceverSiProcede(m_app, codigo.left(1), codigo.mid(1, 1), codigo.mid(2), pagado, cambio);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("Recibo electronico ") + codigo + u' ' + TextoErrorRegistro(e));
    }
}

// Shows the text that TrataResultadoTarjeta or the recovery left in TextoMensaje. Running from a
// timer lets the pass over the folder finish without waiting for the operator.
void Frm_ControlTarjetaAuto::Timer2_Timer()
{
    Timer2->stop();
    m_app.state<EstadoDialogos>().TipoMensaje = 1;
    MuestraMensaje(m_app);
    platform::sleepKeepingAlive(0);
}

// Joins the first two lines and drops carriage returns: "A\r\nB\r\n" gives "A|B". The caller
// splits at the first bar.
QString LeeResultadoTarjeta(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QStringList lineas = QString::fromLocal8Bit(f.readAll()).split(u'\n');
    // A single line ending in a newline splits into two parts, the second empty, so the blank test
    // is needed besides the size.
    if (lineas.size() < 2 || lineas.at(1).trimmed().isEmpty())
        return {};
    QString uno = lineas.at(0), dos = lineas.at(1);
    uno.remove(u'\r');
    dos.remove(u'\r');
    return uno + u'|' + dos;
}

// Three outcomes: the lines of a provisional document go to the parking and perhaps on to their
// table (true), the document is missing or cannot be parked (false), or it is already issued and
// stays (false).
bool RecuperaDocumentoCancelado(App &app, QString &codigo, const QString &rutaResultado)
{
    // The lines given back are told at once, in a notice that closes by
    // itself; the rest is left for the monitor's deferred notice.
    constexpr short kSegundosAvisoRecuperado = 5;
    // Done first, so that whatever happens below, a file still carrying this code is no longer
    // taken up.
    QuitaTarjetaTratada(app, codigo);
    auto &dialogos = app.state<EstadoDialogos>();
    // Gone already (taken out before, or never stored): nothing to give back.
    const auto noRecuperable = [&] {
        EscribeLog(app, QStringLiteral(" El documento ") + codigo
                            + QStringLiteral(" ha sido cancelado por el pinpad , pero no se puede recuperar"));
        dialogos.TipoMensaje = 1;
        dialogos.TextoMensaje = QStringLiteral(" El documento ") + codigo
            + QStringLiteral(" ha sido cancelado por el PINPAD , pero no se puede recuperar");
    };
    if (!LeeDocumento(app, codigo)) {
        noRecuperable();
    } else if (EsDocumentoProvisional(app, codigo)) {
        EscribeLog(app, QStringLiteral(" El documento ") + codigo + QStringLiteral(" cancelado por pinpad "));
        QString mesa;
        int comensales = 0;
        // Under certified invoicing the lines come back without a number:
        // the next closing gives them one.
        const bool certificada = app.state<EstadoFacturacionCertificada>().FacturacionCertificada;
        // A number above 0 is the new parked ticket. The call also fills in the table and the
        // diners, which the return to the table needs.
        const int aparcado = AparcaDocumentoCerrado(app, codigo, certificada ? QStringLiteral("TA0") : codigo,
                                                    QStringLiteral("Tarjetas"), ResponsableAparcado::OperadorDocumento,
                                                    &mesa, &comensales);
        if (aparcado > 0) {
            EscribeLog(app, QStringLiteral(" El documento ") + codigo + QStringLiteral(" aparcado correctamente"));
            // Text for the case where the lines stay parked; it is replaced below if they reach
            // their table.
            dialogos.TextoMensaje = QStringLiteral("Se ha cancelado el pago del Doc ") + codigo + QChar(13)
                + QStringLiteral(" Este documento se mueve al parking ");
            // Back onto its own table when that holds no lines (server only).
            bool enSuMesa = false;
            // A table that already has lines is left alone, so the recovered ones are not mixed
            // with a new party's order.
            if (app.state<AjustesConexion>().EsSqlServer && !mesa.isEmpty() && DameLineasMesa(app, mesa).isEmpty()) {
                try {
                    // Back on its table the lines are today's, already in
                    // the kitchen, and carry their articles' points; the parked
                    // copy kept the document's own values.
                    const QDateTime ahora = app.clock().now();
                    // The clock is read once, so all the lines share one date and time and cannot
                    // fall on either side of midnight; milliseconds are dropped.
                    const QTime hora(ahora.time().hour(), ahora.time().minute(), ahora.time().second());
                    const auto comoLineaDeMesa = [&app, &ahora, &hora](LineaMesaNueva &l) {
                        l.Calificador1 = l.Calificador2 = l.Calificador3 = l.Calificador4 = l.Calificador5 = 0;
                        l.Cocina = QStringLiteral("-1");
                        l.Fecha = ahora.date();
                        l.Grupo = QStringLiteral("0");
                        l.Hora = hora;
                        l.Impreso = QStringLiteral("1");
                        l.LugarPreparacion = QStringLiteral("0");
                        l.TipoArticulo = QStringLiteral("0");
                        // Whole points, as the line stores them.
                        l.puntos = qlonglong(std::llround(DameValorPuntosArticulo(app, l.Codigo.toString())
                                                          * l.Precio.toDouble()));
                    };
                    DevuelveAparcadoAMesa(app, aparcado, mesa, app.state<AjustesCaja>().CajaDefecto, comensales, 0,
                                          comoLineaDeMesa);
                    const QString lugar = DameDescripcionMesa(app, mesa);
                    // Under certified invoicing the message leaves the number out, since the lines
                    // came back without one.
                    dialogos.TextoMensaje = (certificada ? QStringLiteral("Se ha cancelado el pago ")
                                                         : QStringLiteral("Se ha cancelado el pago del Doc ") + codigo)
                                            + QChar(13) + QStringLiteral(" Este documento se mueve a ") + lugar;
                    EscribeLog(app, QStringLiteral(" El documento ") + codigo + QStringLiteral(" recuperado en  ") + lugar);
                    enSuMesa = true;
                } catch (const std::exception &e) {
                    // It stays parked: nothing is lost.
                    EscribeLog(app, QStringLiteral("DevuelveAparcadoAMesa ") + TextoErrorRegistro(e));
                }
            }
            Aviso(app, dialogos.TextoMensaje, kSegundosAvisoRecuperado);
            if (!rutaResultado.isEmpty())
                BorraFicheroCajon(rutaResultado);
            // The table view needs redrawing only if lines went back to it; the parked count is
            // refreshed in either case.
            if (enSuMesa)
                Servicio<AccionesPantallaVentas>(app).RefrescaVistaMesa(app, mesa);
            Servicio<AccionesPantallaVentas>(app).ContarAparcados(app);
            return true;
        }
        // Reached when the parking returned no ticket number: the operator gets the same notice as
        // for a missing document.
        noRecuperable();
    } else {
        // An issued document stays in the sales records.
        EscribeLog(app, QStringLiteral(" El documento ") + codigo + QStringLiteral(" cancelado por pinpad, ya emitido"));
        dialogos.TextoMensaje = QStringLiteral("Se ha cancelado el pago con tarjeta del Doc ") + codigo + QChar(13)
            + QStringLiteral(" El documento ya está emitido: anúlelo desde Documentos ");
    }
    // The false outcomes meet here; the notice text is already in TextoMensaje for Timer2.
    if (!rutaResultado.isEmpty())
        BorraFicheroCajon(rutaResultado);
    return false;
}

// Calling it again keeps the monitor already running, so there are never two polling the same
// folder.
void MuestraMonitorTarjetas(App &app)
{
    auto &m = app.state<MonitorTarjetasAbierto>().monitor;
    if (!m)
        m = std::make_unique<Frm_ControlTarjetaAuto>(app);
}

// Ends the polling; with no monitor open it does nothing.
void CierraMonitorTarjetas(App &app)
{
    app.state<MonitorTarjetasAbierto>().monitor.reset();
}

// Null before the monitor is created and after it is closed. The pointer is borrowed and must not
// be deleted or kept beyond CierraMonitorTarjetas.
Frm_ControlTarjetaAuto *MonitorTarjetas(App &app)
{
    return app.state<MonitorTarjetasAbierto>().monitor.get();
}

} // namespace tpv
