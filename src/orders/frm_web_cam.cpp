/*
 * Shows the live frames of a camera and keeps one of them when the operator asks. The first
 * showing connects the camera, whose Fotograma callback feeds recibe; recibe stores and paints
 * each frame, and Captura copies the latest into Capturada. Closing the dialog goes through done,
 * which disconnects.
 */
#include "orders/frm_web_cam.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/registro_diario.h"
#include "orders/camara_web.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

namespace tpv {

FrmWebCam::FrmWebCam(App &app, QWidget *parent, std::unique_ptr<CamaraWeb> camara)
    : QDialog(parent)
    , m_app(app)
    , m_camara(camara ? std::move(camara) : CreaCamaraWeb())
{
    setObjectName(QStringLiteral("FrmWebCam"));
    setWindowTitle(QStringLiteral("WebCam"));
    auto *capa = new QVBoxLayout(this);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setMinimumSize(320, 240);
    capa->addWidget(Picture1, 1);
    auto *botones = new QHBoxLayout;
    CmdCapture = new ui::TouchButton(QStringLiteral("Capturar"), this);
    CmdCapture->setObjectName(QStringLiteral("CmdCapture"));
    CmdCapture->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    SonicClickUltra1 = new ui::TouchButton(QStringLiteral("Salir"), this);
    SonicClickUltra1->setObjectName(QStringLiteral("SonicClickUltra1"));
    SonicClickUltra1->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    for (ui::TouchButton *b : {CmdCapture, SonicClickUltra1}) {
        b->setMinimumSize(110, 56);
        botones->addWidget(b);
    }
    capa->addLayout(botones);
    connect(CmdCapture, &QAbstractButton::clicked, this, &FrmWebCam::Captura);
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, &QDialog::reject);
    m_camara->Fotograma = [this](const QImage &f) { recibe(f); };
}

// The callback holds `this`, so it is cleared before Desconecta and a late frame cannot reach a
// dialog being destroyed. After a normal close this is the second Desconecta, which the camera has
// to accept.
FrmWebCam::~FrmWebCam()
{
    m_camara->Fotograma = nullptr;
    m_camara->Desconecta();
}

void FrmWebCam::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_intentada)
        return;
    // One attempt for each dialog object, whether it succeeds or not.
    m_intentada = true;
    QString error;
    m_conectada = m_camara->Conecta(&error);
    if (!m_conectada) {
        EscribeLog(m_app, QStringLiteral("WebCam ") + error);
        // Told once the screen is up.
        QTimer::singleShot(0, this, [this] { Aviso(m_app, QStringLiteral("No se pudo iniciar la WebCam")); });
    }
}

void FrmWebCam::recibe(const QImage &fotograma)
{
    // An empty frame is dropped, so the last good one stays on screen and can still be captured.
    if (fotograma.isNull())
        return;
    // Kept in full size; only the painted copy is scaled. In a 320 x 240 label, a 640 x 360 frame
    // is shown as 320 x 180 but captured as 640 x 360.
    m_ultimo = fotograma;
    Picture1->setPixmap(QPixmap::fromImage(fotograma).scaled(Picture1->size(), Qt::KeepAspectRatio));
}

void FrmWebCam::Captura()
{
    if (m_ultimo.isNull()) {
        Aviso(m_app, QStringLiteral("No hay imagen de la WebCam"));
        return;
    }
    Capturada = m_ultimo;
    accept();
}

// Accepting, rejecting and closing the window all pass through here, so this one place releases
// the camera for each of them.
void FrmWebCam::done(int resultado)
{
    m_camara->Desconecta();
    QDialog::done(resultado);
}

} // namespace tpv
