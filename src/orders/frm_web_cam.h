#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QImage>

#include <memory>

namespace tpv {

class CamaraWeb;

// The webcam screen of the QR dialog: the camera's live picture in
// Picture1; "Capturar" keeps the frame on screen as `Capturada` and closes
// the screen (accepted), "Salir" closes it without one. A camera that
// cannot be started tells "No se pudo iniciar la WebCam" and the screen
// stays open, with nothing to capture. The camera is disconnected when the
// screen closes.
class FrmWebCam : public QDialog
{
    Q_OBJECT

public:
    // Without a camera of its own the screen takes the till's (CreaCamaraWeb).
    FrmWebCam(App &app, QWidget *parent = nullptr, std::unique_ptr<CamaraWeb> camara = {});
    ~FrmWebCam() override;

    QLabel *Picture1 = nullptr;
    ui::TouchButton *CmdCapture = nullptr;        // "Capturar"
    ui::TouchButton *SonicClickUltra1 = nullptr;  // "Salir"

    QImage Capturada;

    void Captura();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;

private:
    void recibe(const QImage &fotograma);

    App &m_app;
    std::unique_ptr<CamaraWeb> m_camara;
    QImage m_ultimo;
    bool m_conectada = false;
    bool m_intentada = false;
};

} // namespace tpv
