#include "sales/balanza_ventas.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/balanza.h"
#include "core/venta_abierta.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "platform/device_ports.h"
#include "platform/vb_format.h"
#include "printing/visor_cliente.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/ajustes_dispositivos.h"
#include "state/estado_balanza.h"
#include "state/estado_pantalla_ventas.h"
#include "state/parametros_moneda.h"
#include "ui/frm_cambia_cantidad.h"
#include "core/servicios.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSerialPort>
#include <QThread>
#include <QWidget>

#include <csignal>
#include <sys/types.h>
#include <utility>

namespace tpv {

namespace {

int tipoBalanza(App &app)
{
    bool ok = false;
    const int tipo = app.state<AjustesDispositivos>().BalanzaTipo.trimmed().toInt(&ok);
    return ok ? tipo : -1;
}

// The number of a formatted weight without the trailing zeros of its decimals.
QString pesoComoNumero(const QString &formateado)
{
    const double valor = fmt::parseNumber(formateado).value_or(0);
    return fmt::formatNumber(valor, QString());
}

void entregaPeso(App &app, const QString &peso)
{
    auto &pv = app.state<EstadoPantallaVentas>();
    bool teclado = false;
    for (QWidget *w : QApplication::topLevelWidgets())
        teclado |= w->isVisible() && qobject_cast<FrmCambiaCantidad *>(w) != nullptr;
    if (teclado) {
        pv.Label7 = peso;
        Servicio<PesoEnTeclado>(app).MuestraPeso(app, peso, std::nullopt);
        return;
    }
    if (QApplication::activeModalWidget())
        return;  // another screen is in front
    pv.TxtCantidadPeso = pesoComoNumero(peso);
    pv.Label7 = peso;
    Servicio<AccionesPantallaVentas>(app).Refresca(app);
    MuestraPesoVisor(app, peso);
}

bool tecladoEnUso()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<FrmCambiaCantidad *>(w) != nullptr)
            return true;
    return false;
}

// A weight read by the tick: the sales screen's label and weight box, and
// the keypad's display while the keypad is in use.
void muestraPesoLeido(App &app, const QString &peso)
{
    auto &pv = app.state<EstadoPantallaVentas>();
    pv.Label7 = peso;
    pv.TxtCantidadPeso = peso;
    if (tecladoEnUso())
        Servicio<PesoEnTeclado>(app).MuestraPeso(app, peso, std::nullopt);
    Servicio<AccionesPantallaVentas>(app).Refresca(app);
    MuestraPesoVisor(app, peso);
}

// Kinds whose port the till opens.
bool abrePuerto(int tipo) { return tipo == 0 || tipo == 1 || tipo == 2 || tipo == 4; }

// The scale's line settings in lower case ("9600,n,8,1"); a till whose
// settings never held the key uses that default.
QString configuracionBalanza(App &app)
{
    const QString c = app.state<AjustesDispositivos>().ConfiguracionBalanza;
    return c == u"NOTENGONADADENADA" ? QStringLiteral("9600,n,8,1") : c.toLower();
}

// The companion program reads the port's line settings from the machine
// settings.
void guardaVelocidadBalanza(App &app)
{
    GuardaAjuste(app, kSeccionValoresDefecto, QStringLiteral("PUERTO_VELOCIDAD"), configuracionBalanza(app));
}

bool abrePuertoBalanza(App &app)
{
    auto &b = app.state<BalanzaVentas>();
    guardaVelocidadBalanza(app);
    const QString puerto = app.state<AjustesDispositivos>().PuertoBalanza.trimmed().toUpper();
    if (!b.comCardReader) {
        b.comCardReader = std::make_unique<QSerialPort>();
        QObject::connect(b.comCardReader.get(), &QSerialPort::readyRead, [&app] { comCardReader_OnComm(app); });
    }
    if (b.comCardReader->isOpen())
        b.comCardReader->close();
    const QString dispositivo =
        platform::isPortName(puerto) ? platform::devicePathForPort(app.machineSettings(), puerto) : QString();
    const QString configuracion = configuracionBalanza(app);
    platform::SerialSettings linea;
    const bool lineaValida = platform::parseSerialSettings(configuracion, linea);
    if (lineaValida)
        platform::applySerialSettings(*b.comCardReader, linea, QSerialPort::NoFlowControl);
    b.comCardReader->setPortName(dispositivo);
    if (!lineaValida || dispositivo.isEmpty() || !b.comCardReader->open(QIODevice::ReadWrite)) {
        EscribeLog(app, QStringLiteral("Error al abrir balanza ") + puerto + u' '
                            + (lineaValida ? b.comCardReader->errorString()
                                           : QStringLiteral("parámetros no válidos ") + configuracion));
        // Told three times at most: the ticks keep trying to open it.
        if (b.ContadorErroresPerifericos < 3) {
            app.state<EstadoPantallaVentas>().Label7 = QStringLiteral("0,0");
            Aviso(app, QStringLiteral("ERROR INICIALIZANDO PARAMETROS DE BALANZA") + QChar(13)
                           + QStringLiteral("se desactivan las pesadas"));
            ++b.ContadorErroresPerifericos;
        }
        return false;
    }
    return true;
}

// The start of a process in the system's clock ticks since boot (field 22
// of /proc/<pid>/stat), or 0 when there is no such process.
quint64 inicioProceso(qint64 pid)
{
    if (pid <= 0)
        return 0;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray texto = stat.readAll();
    // The name between parentheses may hold blanks: the fields follow the last ')'.
    const qsizetype cierre = texto.lastIndexOf(')');
    if (cierre < 0)
        return 0;
    const QList<QByteArray> campos = texto.mid(cierre + 2).split(' ');
    return campos.size() > 19 ? campos.at(19).toULongLong() : 0;  // field 22 is the 20th after the name
}

void arrancaProgramaBalanza(App &app)
{
    const QString programa = app.folder().file(QStringLiteral("BalanzaPalvo.exe"));
    if (!QFileInfo::exists(programa)) {
        Aviso(app, QStringLiteral("Falta el programa BalanzaPalvo.exe"));
        return;
    }
    qint64 pid = 0;
    if (!QProcess::startDetached(programa, {}, app.folder().path(), &pid))
        EscribeLog(app, QStringLiteral("No se pudo arrancar BalanzaPalvo.exe"));
    app.state<BalanzaVentas>().PidPrograma = pid;
    app.state<BalanzaVentas>().InicioPrograma = inicioProceso(pid);
}

// Ends the companion program this till started, waiting for it to go.
void terminaProgramaBalanza(App &app)
{
    auto &b = app.state<BalanzaVentas>();
    const qint64 pid = std::exchange(b.PidPrograma, 0);
    const quint64 inicio = std::exchange(b.InicioPrograma, 0);
    if (pid <= 0)
        return;
    // Only the process this till started: one that ended by itself may have
    // left its id to another, which is not stopped.
    if (inicio == 0 || inicioProceso(pid) != inicio) {
        EscribeLog(app, QStringLiteral("El programa de la balanza ya no está en marcha: no se para nada"));
        return;
    }
    if (::kill(pid_t(pid), SIGTERM) != 0)
        return;
    QElapsedTimer reloj;
    reloj.start();
    while (::kill(pid_t(pid), 0) == 0 && reloj.elapsed() < b.EsperaFinProgramaMs)
        QThread::msleep(10);
}

} // namespace

std::optional<QString> TramaPesoBalanza(App &app, const QByteArray &recibido, int tipo)
{
    if (recibido.isEmpty())
        return std::nullopt;
    const bool completo = recibido.endsWith('\r')
        || (tipo == 4 && recibido.size() >= 4
            && (recibido.at(recibido.size() - 4) == ',' || recibido.at(recibido.size() - 4) == '.'));
    if (!completo)
        return std::nullopt;
    const bool coma = app.state<ParametrosMoneda>().ComaDecimal;
    QString peso;
    for (const char c : recibido) {
        if (c >= '0' && c <= '9')
            peso += QLatin1Char(c);
        else if (c == '.')
            peso += coma ? u',' : u'.';
    }
    return FormateaTextoPeso(app, peso);
}

bool ArrancaBalanzaVentas(App &app)
{
    auto &pv = app.state<EstadoPantallaVentas>();
    const QString puerto = app.state<AjustesDispositivos>().PuertoBalanza.trimmed().toUpper();
    if (!puerto.startsWith(QStringLiteral("COM")) && !puerto.startsWith(QStringLiteral("LPT"))) {
        pv.Label7Visible = false;
        return false;
    }
    EscribeLog(app, QStringLiteral("Arrancamos Balanzas"));
    auto &b = app.state<BalanzaVentas>();
    ParaBalanzaVentas(app);
    b.BalanzaActiva = false;
    b.LeyendoBalanza = false;
    b.ContadorEsperaBalanza = 0;
    // The companion program learns the port whatever the kind.
    GuardaAjuste(app, kSeccionValoresDefecto, QStringLiteral("PESO_BALANZA"), QStringLiteral("0"));
    GuardaAjuste(app, kSeccionValoresDefecto, QStringLiteral("PUERTO_BALANZA"), puerto);
    // A scale is read on a serial port only: a parallel port opens nothing
    // and leaves the weight label as it was.
    if (!puerto.startsWith(QStringLiteral("COM")))
        return false;
    const int tipo = tipoBalanza(app);
    if (!abrePuerto(tipo))
        guardaVelocidadBalanza(app);
    // A scale port that is not there yet: the label stays for the
    // operator's reconnect, and a polled kind tries the port again on
    // every tick, so weighing starts by itself once it opens.
    const bool abierto = !abrePuerto(tipo) || abrePuertoBalanza(app);
    pv.Label7Visible = true;
    b.BalanzaActiva = true;
    b.BufferBalanza.clear();
    if (tipo == 0)
        return abierto;
    if (!b.TmrBalanzaEpelsa) {
        b.TmrBalanzaEpelsa = std::make_unique<QTimer>();
        QObject::connect(b.TmrBalanzaEpelsa.get(), &QTimer::timeout, [&app] { TmrBalanzaEpelsa_Timer(app); });
    }
    b.TmrBalanzaEpelsa->start(tipo == 4 || tipo == 5 || tipo == 6 ? 150 : 250);
    if (tipo == 5 || tipo == 6)
        arrancaProgramaBalanza(app);
    return abierto;
}

void InicializaPuertoBalanza(App &app)
{
    if (abrePuerto(tipoBalanza(app)))
        abrePuertoBalanza(app);
    else
        guardaVelocidadBalanza(app);
    app.state<EstadoPantallaVentas>().Label7Visible = true;
}

bool ReconectaBalanzaVentas(App &app)
{
    app.state<BalanzaVentas>().ContadorErroresPerifericos = 0;
    const int tipo = tipoBalanza(app);
    if (tipo == 5 || tipo == 6)
        terminaProgramaBalanza(app);
    const bool abierto = ArrancaBalanzaVentas(app);
    auto &b = app.state<BalanzaVentas>();
    // The polling goes by the kind as written: "04" is polled as any other
    // kind, every second. A port that did not open is polled too: the
    // tick tries it again.
    const QString texto = app.state<AjustesDispositivos>().BalanzaTipo.trimmed();
    if (texto == u"0") {
        if (b.TmrBalanzaEpelsa)
            b.TmrBalanzaEpelsa->stop();
    } else if (b.TmrBalanzaEpelsa
               && app.state<AjustesDispositivos>().PuertoBalanza.trimmed().toUpper().startsWith(QStringLiteral("COM"))) {
        b.TmrBalanzaEpelsa->start(texto == u"4" ? 500 : texto == u"5" || texto == u"6" ? 150 : 1000);
    }
    return abierto;
}

void MuestraPesoVisor(App &app, const QString &cuantoPeso)
{
    auto &mostrado = app.state<BalanzaVentas>().PesoMostrado;
    auto &paso = app.state<EstadoBalanza>().TextoPasoBalanza;
    const std::optional<double> peso = fmt::parseNumber(cuantoPeso);
    if (peso && *peso > 0) {
        paso = QStringLiteral("Cuantopeso es numerico");
        if (cuantoPeso == mostrado)
            return;
        paso = QStringLiteral("Peso mostrado <> cuanto peso");
        if (app.state<AjustesDispositivos>().VisorActivo) {
            paso = QStringLiteral("Visor");
            BorraVisorBalanza(app);
            QString texto = cuantoPeso.size() >= 40 ? cuantoPeso : QString(40 - cuantoPeso.size(), u' ') + cuantoPeso;
            EscribeVisor(app, texto);
        }
        mostrado = cuantoPeso;
        paso = QStringLiteral("PesoMostrado = CuantoPeso");
        return;
    }
    paso = peso ? QStringLiteral("CuantoPeso <=0") : QStringLiteral("Valor no numerico");
    // Nothing weighed: a display that showed a weight is blanked once.
    const bool blanco = peso ? mostrado == u"0" : fmt::parseNumber(mostrado).value_or(0) == 0;
    if (blanco)
        return;
    mostrado = QStringLiteral("0");
    if (peso)
        paso = QStringLiteral("PesoMostrado =0");
    BorraVisorBalanza(app);
}

void BorraVisorBalanza(App &app)
{
    if (!app.state<AjustesDispositivos>().VisorActivo)
        return;
    QString asteriscos(40, u'*');
    EscribeVisor(app, asteriscos);
}

void TmrBalanzaEpelsa_Timer(App &app)
{
    auto &b = app.state<BalanzaVentas>();
    if (b.LeyendoBalanza) {
        if (++b.ContadorEsperaBalanza > 2) {
            b.ContadorEsperaBalanza = 0;
            b.LeyendoBalanza = false;
        }
        return;
    }
    IntentaPaso(app, QStringLiteral("tmrbalanzaepelsa_timer"), [&] {
        const int tipo = tipoBalanza(app);
        if (tipo == 5 || tipo == 6) {
            // The unit price of the article being entered, as the tariff
            // look-up or the keypad's price step left it.
            LeePesoBalanzaRegistro(app, app.state<EstadoVenta>().PrecioUnitarioActual);
            muestraPesoLeido(app, LeeAjuste(app, kSeccionValoresDefecto, QStringLiteral("PESO_BALANZA"), QStringLiteral("0")));
        } else if (tipo == 4) {
            EnviaComandoBalanza(app, QStringLiteral("$"));
        } else {
            LeePesoBalanzaPuerto(app, QStringLiteral("$"));
        }
    });
}

namespace {

// A failed exchange on the scale port, in the port's own words; empty when
// the port took it (a read that timed out is no failure: the scale is silent).
QString falloPuerto(const QSerialPort &puerto)
{
    const auto e = puerto.error();
    return e == QSerialPort::NoError || e == QSerialPort::TimeoutError ? QString() : puerto.errorString();
}

// One step of a serial routine done: the step number goes on, and the step
// text when the step has one.
void pasoBalanza(EstadoBalanza &e, const char *texto = nullptr)
{
    ++e.PasoBalanza;
    if (texto)
        e.TextoPasoBalanza = QString::fromLatin1(texto);
}

} // namespace

void EnviaComandoBalanza(App &app, const QString &comando)
{
    auto &b = app.state<BalanzaVentas>();
    auto &e = app.state<EstadoBalanza>();
    b.LeyendoBalanza = true;
    const auto fin = qScopeGuard([&b] { b.LeyendoBalanza = false; });
    e.PasoBalanza = 1;
    const QByteArray orden = (comando + QStringLiteral("\r\n")).toLatin1();
    pasoBalanza(e);
    if (!b.comCardReader || !b.comCardReader->isOpen()) {
        InicializaPuertoBalanza(app);
        return;
    }
    pasoBalanza(e);
    QSerialPort &puerto = *b.comCardReader;
    puerto.clearError();
    puerto.write(orden);
    puerto.waitForBytesWritten(b.EsperaRespuestaMs);
    if (const QString error = falloPuerto(puerto); !error.isEmpty())
        EscribeLog(app, QStringLiteral(" FALLO TIMER 800") + error + QStringLiteral(" linea error ")
                            + QString::number(e.PasoBalanza));
}

void LeePesoBalanzaPuerto(App &app, const QString &comando)
{
    auto &b = app.state<BalanzaVentas>();
    if (b.LeyendoBalanza)
        return;
    auto &e = app.state<EstadoBalanza>();
    b.LeyendoBalanza = true;
    const auto fin = qScopeGuard([&b] { b.LeyendoBalanza = false; });
    e.PasoBalanza = 1;
    const QByteArray orden = (comando + QStringLiteral("\r\n")).toLatin1();
    pasoBalanza(e);
    if (!b.comCardReader || !b.comCardReader->isOpen()) {
        pasoBalanza(e, "Inicializamos puerto");
        InicializaPuertoBalanza(app);
        pasoBalanza(e, "Salimos de la inicializacion");
        pasoBalanza(e, "Fin sub");
        return;
    }
    pasoBalanza(e);
    QSerialPort &puerto = *b.comCardReader;
    puerto.clearError();
    puerto.write(orden);
    puerto.waitForBytesWritten(b.EsperaRespuestaMs);
    if (const QString error = falloPuerto(puerto); !error.isEmpty()) {
        RegistraFalloLecturaBalanza(app, error);
        return;
    }
    pasoBalanza(e);
    QByteArray respuesta = puerto.readAll();
    if (respuesta.isEmpty() && puerto.waitForReadyRead(b.EsperaRespuestaMs))
        respuesta = puerto.readAll();
    if (const QString error = falloPuerto(puerto); !error.isEmpty()) {
        RegistraFalloLecturaBalanza(app, error);
        return;
    }
    QTimer *tick = b.TmrBalanzaEpelsa.get();
    if (respuesta.isEmpty()) {
        if (tick) {
            if (tick->interval() < 30000)
                tick->setInterval(tick->interval() * 2);
            if (tick->interval() > 15000) {
                app.state<EstadoPantallaVentas>().Label7 = QStringLiteral("Balanza OFF");
                Servicio<AccionesPantallaVentas>(app).Refresca(app);
            }
        }
        return;
    }
    pasoBalanza(e);
    if (tick)
        tick->setInterval(1000);
    pasoBalanza(e);
    const bool coma = app.state<ParametrosMoneda>().ComaDecimal;
    QString peso;
    for (const char c : respuesta) {
        if (!QByteArrayView("+,.0123456789").contains(c))
            continue;
        if (c == '.' && coma)
            peso += u',';
        else if (c == ',' && !coma)
            continue;
        else
            peso += QLatin1Char(c);
    }
    pasoBalanza(e);
    if (const auto r = AtrapaPaso([&] { muestraPesoLeido(app, FormateaTextoPeso(app, peso)); }); !r) {
        RegistraFalloLecturaBalanza(app, r.registro());
        return;
    }
    pasoBalanza(e, "Fin sub");
}

void ParaBalanzaVentas(App &app)
{
    auto &b = app.state<BalanzaVentas>();
    if (b.TmrBalanzaEpelsa)
        b.TmrBalanzaEpelsa->stop();
    if (b.comCardReader && b.comCardReader->isOpen())
        b.comCardReader->close();
    b.BufferBalanza.clear();
}

void comCardReader_OnComm(App &app)
{
    auto &b = app.state<BalanzaVentas>();
    if (!b.comCardReader)
        return;
    const int tipo = tipoBalanza(app);
    // The other kinds are read by the tick itself.
    if (tipo != 0 && tipo != 4)
        return;
    const QByteArray llegado = b.comCardReader->readAll();
    try {
        // A text may arrive in pieces: it is framed once it is complete.
        b.BufferBalanza += llegado;
        if (const auto peso = TramaPesoBalanza(app, b.BufferBalanza, tipo)) {
            b.BufferBalanza.clear();
            entregaPeso(app, *peso);
        }
    } catch (const std::exception &e) {
        if (b.ErroresLecturaBalanza < 10) {
            ++b.ErroresLecturaBalanza;
            EscribeLog(app, QStringLiteral("Error al leer datos balanza ") + TextoErrorRegistro(e));
        }
    }
}

} // namespace tpv
