/*
 * Drives a cash drawer through two files in a folder: writing one asks for the drawer to open, and
 * the presence of the other is polled to learn whether it is open. The one drawer window lives in
 * the App state and is created on first use. An open order runs from the hook in DispositivosCajon
 * through AbreCajon and drw1Kick to CreaFicheroAbreme. The state comes back through the timer and
 * ponEstado into ComoEstaElCajon, which the second hook reads.
 */
#include "payment/frm_cajon_opos.h"

#include "core/app.h"
#include "core/registro_diario.h"
#include "payment/marco_cajon.h"
#include "printing/cajon_dinero.h"
#include "state/ajustes_dispositivos.h"
#include "state/rutas_opos.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

#include <memory>

namespace tpv {

namespace {

// Owns the window inside the App state; a null pointer means that no drawer has been asked for
// yet.
struct CajonOposAbierto {
    std::unique_ptr<FrmCajonOpos> pantalla;
};

const QString kAbreme = QStringLiteral("Abreme.txt");
const QString kAbierto = QStringLiteral("abierto.txt");

} // namespace

FrmCajonOpos::FrmCajonOpos(App &app)
    : m_app(app)
{
    setObjectName(QStringLiteral("FrmCajonOpos"));
    setWindowTitle(QStringLiteral("Cajon Opos"));
    drw1State = new QLabel(QStringLiteral("closed"), this);
    drw1State->setObjectName(QStringLiteral("drw1State"));
    Label4 = new QLabel(QStringLiteral("*** CAJÓN ABIERTO ***"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(250);
    connect(Timer1, &QTimer::timeout, this, &FrmCajonOpos::Timer1_Timer);
    if (app.state<AjustesDispositivos>().CajonControl)
        Timer1->start();
}

bool FrmCajonOpos::drw1Kick()
{
    const auto &rutas = m_app.state<RutasOpos>();
    if (rutas.OposCajon)
        return CreaFicheroAbreme(m_app, rutas.RutaOposCajon);
    EscribeLog(m_app, QStringLiteral("Fallo abrir cajon: el cajón OPOS no está disponible en este equipo"));
    return false;
}

bool FrmCajonOpos::AbreCajon()
{
    const bool ok = drw1Kick();
    // Counted open at once, before the drawer reports; a drawer that was not
    // handed the order stays shut and must not cover the sale.
    if (ok && m_app.state<AjustesDispositivos>().CajonControl) {
        Label4->show();
        ComoEstaElCajon = 2;
    }
    return ok;
}

void FrmCajonOpos::ponEstado(bool abierto)
{
    drw1State->setText(abierto ? QStringLiteral("open") : QStringLiteral("closed"));
    Label4->setVisible(abierto);
    ComoEstaElCajon = abierto ? 2 : 1;
}

void FrmCajonOpos::Timer1_Timer()
{
    // The switch is read again on each tick, so turning CajonControl off leaves the last state
    // standing while the timer goes on running.
    if (!m_app.state<AjustesDispositivos>().CajonControl)
        return;
    const auto &rutas = m_app.state<RutasOpos>();
    // Only the trigger files report: an OPOS device of its own has no
    // driver here, so its state stays unknown.
    if (rutas.OposCajon)
        ponEstado(QFileInfo::exists(QDir(rutas.RutaOposCajon).filePath(kAbierto)));
}

FrmCajonOpos &MuestraCajonOpos(App &app)
{
    auto &p = app.state<CajonOposAbierto>().pantalla;
    if (!p)
        p = std::make_unique<FrmCajonOpos>(app);
    InstalaCajonOpos(app);
    return *p;
}

void InstalaCajonOpos(App &app)
{
    auto &d = app.state<DispositivosCajon>();
    d.AbreCajonOpos = [](App &a) { return MuestraCajonOpos(a).AbreCajon(); };
    // Asking for the state does not create the window: without one the answer is 0, the same as a
    // drawer that has not reported.
    d.EstadoCajonOpos = [](App &a) {
        const FrmCajonOpos *c = CajonOpos(a);
        return c ? c->ComoEstaElCajon : 0;
    };
}

FrmCajonOpos *CajonOpos(App &app)
{
    return app.state<CajonOposAbierto>().pantalla.get();
}

bool CreaFicheroAbreme(App &app, const QString &carpeta)
{
    const QString ruta = QDir(carpeta).filePath(kAbreme);
    // A request not yet taken counts as success, so two quick openings leave one file and one
    // order.
    if (QFileInfo::exists(ruta))
        return true;
    QString error;
    if (!EscribeFicheroCompletoCajon(ruta, QByteArrayLiteral("Abrir\r\n"), &error)) {
        // The companion program may have taken a request between the look and the write.
        if (QFileInfo::exists(ruta))
            return true;
        EscribeLog(app, QStringLiteral("Fallo abrir cajon ") + error);
        return false;
    }
    return true;
}

} // namespace tpv
