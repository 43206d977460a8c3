/*
 * Gathers the bytes of the wristband reader into one read and hands it to an operator screen as if
 * it had been typed and accepted. AbrePuertoPulsera creates the port and the timer and connects
 * their signals, so it has to run before anything can arrive. Each arrival is added to
 * BufferPulsera and restarts the timer; when the timer runs out, the screen is chosen, its code
 * box filled and its accept step called. Port, timer and buffer are shared through PuertoPulsera.
 */
#include "access/puerto_pulsera.h"

#include "access/frm_clave2.h"

#include "access/frm_apertura_sesion.h"
#include "rights/frm_clave.h"
#include "access/frm_control_presencia.h"
#include "access/login_camarero.h"
#include "core/app.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/operadores.h"
#include "core/reconexion.h"
#include "core/registro_diario.h"
#include "platform/device_ports.h"
#include "state/ajustes_dispositivos.h"
#include "ui/touch_edit.h"

#include <QApplication>
#include <QLineEdit>

namespace tpv {

namespace {

const QColor kAmarilloPulsera(255, 255, 128);

// The operator screen the read goes to: the active modal screen when it is
// one of them, else the first one shown in the order of the routing table.
// The start-up's login dialog lives in a layer above this one: it is known
// by its name, its code box and its accept step (AceptarClick).
bool esDialogoAcceso(const QWidget *w)
{
    return w
           && (w->objectName().compare(u"VerificationDialog2", Qt::CaseInsensitive) == 0
               || w->objectName().compare(u"VerificationDialog2Sinhuella", Qt::CaseInsensitive) == 0);
}

// The modal window goes first because it blocks input to the others. Null when no window of the
// program is active.
QWidget *pantallaEnFrente()
{
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

// Three tries: a login dialog in front, then an active modal screen that takes reads, then the
// visible windows by rank. With FrmClave and FrmLoginCamarero both visible and neither modal, the
// read goes to FrmLoginCamarero. An active modal window of another kind does not stop the search.
// Null when no screen fits.
QWidget *pantallaPulsera()
{
    if (QWidget *frente = pantallaEnFrente(); esDialogoAcceso(frente))
        return frente;

    const auto atiende = [](QWidget *w) {
        return qobject_cast<FrmLoginCamarero *>(w) || qobject_cast<FrmAperturaSesion *>(w)
               || qobject_cast<FrmControlPresencia *>(w) || qobject_cast<FrmClave2 *>(w) || qobject_cast<FrmClave *>(w);
    };
    if (QWidget *activa = QApplication::activeModalWidget(); activa && atiende(activa))
        return activa;
    const auto visibles = QApplication::topLevelWidgets();
    // Qt lists top-level widgets in no promised order, so the ranking comes from the sequence of
    // calls below, one for each kind of screen.
    const auto primera = [&](auto esDeTipo) -> QWidget * {
        for (QWidget *w : visibles)
            if (w->isVisible() && esDeTipo(w))
                return w;
        return nullptr;
    };
    if (QWidget *w = primera(esDialogoAcceso))
        return w;
    if (QWidget *w = primera([](QWidget *w) { return qobject_cast<FrmLoginCamarero *>(w) != nullptr; }))
        return w;
    if (QWidget *w = primera([](QWidget *w) { return qobject_cast<FrmAperturaSesion *>(w) != nullptr; }))
        return w;
    if (QWidget *w = primera([](QWidget *w) { return qobject_cast<FrmControlPresencia *>(w) != nullptr; }))
        return w;
    if (QWidget *w = primera([](QWidget *w) { return qobject_cast<FrmClave2 *>(w) != nullptr; }))
        return w;
    return primera([](QWidget *w) { return qobject_cast<FrmClave *>(w) != nullptr; });
}

void amarillo(QLineEdit *caja)
{
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, kAmarilloPulsera);
    caja->setPalette(p);
}

// In each branch the accept step comes last and the screen is not touched after it, since
// accepting may close it.
void entregaPulsera(QWidget *pantalla, const QString &lectura)
{
    if (esDialogoAcceso(pantalla)) {
        if (auto *caja = pantalla->findChild<QLineEdit *>(QStringLiteral("txtCantidad")))
            caja->setText(lectura);
        // Called by name through Qt's meta-object system, because this layer does not know the
        // dialog's class. The method has to stay a slot or invokable under exactly this name.
        QMetaObject::invokeMethod(pantalla, "AceptarClick");
    } else if (auto *login = qobject_cast<FrmLoginCamarero *>(pantalla)) {
        login->txtCodigo->setText(lectura);
        amarillo(login->txtCodigo);
        login->accept();
    } else if (auto *sesion = qobject_cast<FrmAperturaSesion *>(pantalla)) {
        sesion->txtCantidad->setText(lectura);
        sesion->AceptarAperturaSesion();
    } else if (auto *presencia = qobject_cast<FrmControlPresencia *>(pantalla)) {
        presencia->Text1->setText(lectura);
        amarillo(presencia->Text1);
        presencia->MarcaOperadorTarjetas();
    } else if (auto *clave2 = qobject_cast<FrmClave2 *>(pantalla)) {
        clave2->Text1->setText(lectura);
        clave2->MarcaOperadorTarjetas();
    } else if (auto *clave = qobject_cast<FrmClave *>(pantalla)) {
        clave->txtCantidad->setText(lectura);
        clave->MarcaOperadorTarjetas();
    }
}

} // namespace

void AbrePuertoPulsera(App &app)
{
    auto &ajustes = app.state<AjustesDispositivos>();
    auto &lector = app.state<PuertoPulsera>();
    auto &control = lector.MSPulseraOperador;
    // Port and timer are created and connected once and reused by later openings; connecting again
    // would run the handlers twice for each signal.
    if (!control) {
        control = std::make_unique<QSerialPort>();
        QObject::connect(control.get(), &QSerialPort::readyRead, [&app] { MSPulseraOperador_OnComm(app); });
    }
    if (!lector.TimerTarjetas) {
        lector.TimerTarjetas = std::make_unique<QTimer>();
        lector.TimerTarjetas->setSingleShot(true);
        QObject::connect(lector.TimerTarjetas.get(), &QTimer::timeout, [&app] { TimerTarjetas_Timer(app); });
    }
    // Half a read left from an earlier opening must not be joined to the first one of this
    // opening.
    lector.BufferPulsera.clear();
    QSerialPort &puerto = *control;
    bool fallo = false;
    // Notes the failure without leaving the function, so one opening can log several errors.
    const auto falla = [&app, &fallo](const QString &error) {
        fallo = true;
        EscribeLog(app, QStringLiteral("Mspulseras ") + error);
    };

    // Closed before the name and line settings change, so that both count for the new opening.
    if (puerto.isOpen())
        puerto.close();

    // Takes the setting with or without its prefix: "com3 " and "3" both become "COM3".
    const QString numero = QString(ajustes.PuertoPulseraOper).remove(QStringLiteral("COM"), Qt::CaseInsensitive).trimmed();
    const QString nombre = QStringLiteral("COM") + numero;
    if (platform::isPortName(nombre))
        puerto.setPortName(platform::devicePathForPort(app.machineSettings(), nombre));
    else
        falla(QStringLiteral("Número de puerto no válido: ") + ajustes.PuertoPulseraOper);

    platform::SerialSettings linea;
    if (platform::parseSerialSettings(ajustes.ConfigPuertoPulsera, linea))
        platform::applySerialSettings(puerto, linea, QSerialPort::NoFlowControl);
    else
        falla(QStringLiteral("Configuración no válida: ") + ajustes.ConfigPuertoPulsera);

    // Settings given before opening are applied by the open.
    if (puerto.portName().isEmpty())
        falla(QStringLiteral("Puerto sin asignar"));
    else if (!puerto.open(QIODevice::ReadWrite))
        falla(puerto.errorString());
    // Set as well when the port did open but an earlier step failed, for example with line
    // settings that could not be parsed.
    lector.FalloPuertoPulsera = fallo || !puerto.isOpen();

    // Written back in its normal form even after a failed opening.
    ajustes.PuertoPulseraOper = nombre;
}

// Port and timer objects are kept for the next opening. Stopping the timer means a read cut short
// by the close is not delivered.
void CierraPuertoPulsera(App &app)
{
    auto &lector = app.state<PuertoPulsera>();
    if (lector.MSPulseraOperador && lector.MSPulseraOperador->isOpen())
        lector.MSPulseraOperador->close();
    if (lector.TimerTarjetas)
        lector.TimerTarjetas->stop();
}

void MSPulseraOperador_OnComm(App &app)
{
    auto &lector = app.state<PuertoPulsera>();
    if (!lector.MSPulseraOperador || !lector.TimerTarjetas)
        return;
    const QByteArray llegada = lector.MSPulseraOperador->readAll();
    if (llegada.isEmpty())
        return;
    // The start step can run twice for one arrival: the readers' own message followed by "123" is
    // dropped at its last character, then "1" starts a new read with its own beep and the buffer
    // ends as "123".
    AnadeCaracteresLector(lector.BufferPulsera, llegada, [&app] {
        QApplication::beep();
        // A new read replaces whatever the code box of the screen in front
        // holds; the password keypads show their empty value meanwhile.
        QWidget *frente = pantallaEnFrente();
        if (frente && (esDialogoAcceso(frente) || qobject_cast<FrmAperturaSesion *>(frente))) {
            if (auto *caja = frente->findChild<QLineEdit *>(QStringLiteral("txtCantidad")))
                caja->clear();
        } else if (auto *clave = qobject_cast<FrmClave *>(frente)) {
            clave->txtCantidad->setText(FormateaTextoPeso(app, QString()));
        } else if (auto *clave2 = qobject_cast<FrmClave2 *>(frente)) {
            clave2->Text1->setText(FormateaTextoPeso(app, QString()));
        }
    });
    // Each arrival restarts the wait. With a length of 10, a buffer of exactly 10 characters waits
    // 10 ms, while one of 9 or 11 waits the full TiempoRespScaner; a length of 0 turns the short
    // wait off.
    const int longitud = app.state<EstadoOperadores>().LongitudCodigoBarrasOperador;
    lector.TimerTarjetas->start(longitud > 0 && lector.BufferPulsera.size() == longitud ? 10 : lector.TiempoRespScaner);
}

void TimerTarjetas_Timer(App &app)
{
    auto &lector = app.state<PuertoPulsera>();
    // While the main database is lost the read waits, and what arrives
    // meanwhile joins it.
    if (!app.state<EstadoReconexion>().ConexionActiva) {
        // The timer is single-shot, so it has to be started again here or the waiting read would
        // stay in the buffer until the next arrival.
        if (lector.TimerTarjetas)
            lector.TimerTarjetas->start(lector.TiempoRespScaner);
        return;
    }
    if (lector.TimerTarjetas)
        lector.TimerTarjetas->stop();
    if (lector.BufferPulsera.isEmpty())
        return;
    // A copy, because an accept step may process events and let new bytes into the buffer while
    // the read is being delivered.
    QString lectura = lector.BufferPulsera;
    if (lectura.endsWith(u'\r'))
        lectura.chop(1);
    // The screen is looked up now and not when the read began, so one opened in the meantime can
    // receive it.
    IntentaPaso(app, QStringLiteral("timertarjetas"), [&] {
        if (QWidget *pantalla = pantallaPulsera())
            entregaPulsera(pantalla, lectura);
    });
    // Whatever arrived during the hand-over belongs to it and goes too.
    lector.BufferPulsera.clear();
}

} // namespace tpv
