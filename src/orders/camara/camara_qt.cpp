// The webcam over Qt Multimedia's camera classes, built as a module the
// program loads when the QR dialog first opens the webcam.
#include "orders/camara_web.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

#include <memory>

namespace {

// Ties one capture session to one sink for the object's whole life; only the camera is created and
// destroyed as it connects and disconnects.
class CamaraQt : public tpv::CamaraWeb
{
public:
    CamaraQt()
    {
        m_sesion.setVideoSink(&m_sumidero);
        QObject::connect(&m_sumidero, &QVideoSink::videoFrameChanged, &m_sumidero, [this](const QVideoFrame &f) {
            // Calling an empty std::function throws, so frames that arrive before a receiver is
            // set are dropped here.
            if (Fotograma && f.isValid())
                Fotograma(f.toImage());
        });
    }
    ~CamaraQt() override { Desconecta(); }

    bool Conecta(QString *error) override
    {
        const QCameraDevice dispositivo = QMediaDevices::defaultVideoInput();
        if (dispositivo.isNull()) {
            if (error)
                *error = QStringLiteral("no hay ninguna cámara");
            return false;
        }
        m_camara = std::make_unique<QCamera>(dispositivo);
        m_sesion.setCamera(m_camara.get());
        m_camara->start();
        if (m_camara->error() != QCamera::NoError) {
            if (error)
                *error = m_camara->errorString();
            Desconecta();
            return false;
        }
        return true;
    }

    void Desconecta() override
    {
        if (!m_camara)
            return;
        // The session holds a plain pointer to the camera, so it is detached before the camera is
        // destroyed. A repeated call ends at the null test above.
        m_camara->stop();
        m_sesion.setCamera(nullptr);
        m_camara.reset();
    }

private:
    QMediaCaptureSession m_sesion;
    QVideoSink m_sumidero;
    std::unique_ptr<QCamera> m_camara;
};

} // namespace

// C linkage keeps the exported name unmangled, as CreaCamaraWeb resolves it by that text. The
// caller owns the object.
extern "C" Q_DECL_EXPORT tpv::CamaraWeb *tpv_crea_camara()
{
    return new CamaraQt;
}
