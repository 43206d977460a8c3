/*
 * Polls a folder for payment result files with a single-shot timer that is armed again after each
 * scan. The constructor prepares the picture positions and the folders before it starts the timer.
 * Each tick lists the folder and takes its files one by one: a payment is recorded and matched, or
 * reported as a duplicate, and its file archived. One instance lives in the application state,
 * created and dropped by the free functions at the end.
 */
#include "sales/frm_cajon_zapper_auto.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "payment/avisos_zapper.h"
#include "payment/marco_cajon.h"
#include "platform/wait.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/dimensiones_qr_zapper.h"
#include "ui/dialog_confirmacion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace tpv {

namespace {

// The window has no Qt parent, so this pointer is its owner; resetting it also deletes the child
// timer and ends the scans.
struct IntakeZapperAbierto {
    std::unique_ptr<Frm_cajonZapperAuto> intake;
};

} // namespace

Frm_cajonZapperAuto::Frm_cajonZapperAuto(App &app)
    : QWidget(nullptr, Qt::Tool)
    , m_app(app)
{
    setObjectName(QStringLiteral("Frm_cajonZapperAuto"));
    setWindowTitle(QStringLiteral("Form2"));
    resize(9, 7);
    Label1 = new QLabel(QStringLiteral("Timer 1 : off"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    RutaResultadosQr = app.folder().file(QStringLiteral("Qr/Result"));
    if (QFileInfo::exists(app.folder().file(QStringLiteral("DimensionesQr.dat"))))
        LeerDimensiones();
    else
        app.state<DimensionesQrZapper>() = DimensionesQrZapper();
    CreaRutaCarpetas(app, app.folder().file(QStringLiteral("seg_Zapper")));
    CreaRutaCarpetas(app, RutaResultadosQr);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &Frm_cajonZapperAuto::Timer1_Timer);
    // With IntervaloCajon at 5 the first scan comes after 500 ms; the floor of 1 keeps a zero or
    // negative setting from giving a zero interval.
    Timer1->setInterval(100 * std::max(1, app.state<AjustesCajonAutomatico>().IntervaloCajon));
    Timer1->start();
}

void Frm_cajonZapperAuto::LeerDimensiones()
{
    QFile f(m_app.folder().file(QStringLiteral("DimensionesQr.dat")));
    QStringList lineas;
    if (f.open(QIODevice::ReadOnly | QIODevice::Text))
        lineas = QString::fromLocal8Bit(f.readAll()).split(u'\n');
    auto &d = m_app.state<DimensionesQrZapper>();
    // A file that could not be opened leaves the list empty and also ends here, with the default
    // positions.
    if (lineas.size() < 2 || lineas.at(1).trimmed().isEmpty()) {
        d = DimensionesQrZapper();
        return;
    }
    d.PosicionQr = lineas.at(0).trimmed().split(u'#');
    d.PosicionLogoZapper = lineas.at(1).trimmed().split(u'#');
}

void Frm_cajonZapperAuto::Timer1_Timer()
{
    Timer1->stop();
    const int intervalo = std::max(1, m_app.state<AjustesCajonAutomatico>().IntervaloCajon);
    // The timer is started again after the scan has returned, so a long scan is not overlapped by
    // the next tick. With IntervaloCajon at 5 a good scan is followed by another after 10 ms.
    Timer1->setInterval(LeeCarpetaResultados(RutaResultadosQr) ? 2 * intervalo : 5000);
    Timer1->start();
}

bool Frm_cajonZapperAuto::LeeCarpetaResultados(const QString &carpeta)
{
    // An error in one file ends the pass, and the files after it in name order wait for the next
    // scan. A missing folder is thrown to the same handler, which has the path created again.
    try {
        const QDir dir(carpeta);
        if (!dir.exists())
            throw std::runtime_error("no existe la carpeta de resultados QR");
        const QFileInfoList ficheros = dir.entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo &f : ficheros) {
            platform::sleepKeepingAlive(0);
            ProcesaFicheroZapper(f);
        }
        return true;
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("LeeCarpetaResultados ") + TextoErrorRegistro(e));
        CreaRutaCarpetas(m_app, carpeta);
        return false;
    }
}

void Frm_cajonZapperAuto::ProcesaFicheroZapper(const QFileInfo &fichero)
{
    const QString nombre = fichero.fileName();
    // The name is cut at its first dot: "a.dat" gives "a" and "DAT", while "a.1.dat" gives "1.DAT"
    // and is not taken as a payment.
    const qsizetype punto = nombre.indexOf(u'.');
    const QString base = punto < 0 ? nombre : nombre.left(punto);
    const QString extension = punto < 0 ? QString() : nombre.mid(punto + 1).toUpper();
    EscribeLog(m_app, QStringLiteral("Pago Zaper recibido desde internet ") + base);
    if (extension != u"DAT")
        return;
    kAlgoZapper.guarda(m_app, QStringLiteral("SI"));
    const QString ruta = fichero.absoluteFilePath();
    if (ExisteZapperId(m_app, LeeIdFicheroZapper(m_app, ruta))) {
        const QString texto = QStringLiteral("Me llego ") + base + QStringLiteral(" pero ya esta en la base de datos");
        EscribeLog(m_app, texto);
        m_app.state<EstadoDialogos>().TextoMensaje = texto;
        // The confirmation that answers yes by itself: the intake does not
        // wait for it.
        auto *d = new Dialog(m_app, this);
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->NumeroSegundos = 5;
        d->setModal(false);
        d->show();
    } else {
        const PagoZapperGrabado pago = GrabaPagoZapper(m_app, ruta);
        AsignaPagoZapper(m_app, pago.referencia, pago.facturado);
    }
    // Runs last, for new payments and duplicates alike; an exception in the steps above skips it.
    GuardaCopiaZapper(m_app, nombre, fichero.absolutePath());
}

void MuestraIntakeZapper(App &app)
{
    auto &m = app.state<IntakeZapperAbierto>().intake;
    if (!m)
        m = std::make_unique<Frm_cajonZapperAuto>(app);
}

void CierraIntakeZapper(App &app)
{
    app.state<IntakeZapperAbierto>().intake.reset();
}

// Null before the intake is created and after it is closed; the caller does not own it.
Frm_cajonZapperAuto *IntakeZapper(App &app)
{
    return app.state<IntakeZapperAbierto>().intake.get();
}

} // namespace tpv
