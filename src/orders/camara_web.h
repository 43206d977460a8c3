#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace tpv {

// The webcam of the QR dialog: connected, it hands every live frame to
// `Fotograma` on the user-interface thread; disconnected, it hands none.
class CamaraWeb
{
public:
    virtual ~CamaraWeb() = default;

    // Starts the first camera of the system; false, with `error` saying why,
    // when there is none or it cannot be started.
    virtual bool Conecta(QString *error) = 0;
    virtual void Desconecta() = 0;

    std::function<void(const QImage &)> Fotograma;
};

// The till's camera through Qt Multimedia's camera classes, in a module of
// its own (libtpv_camara.so beside the program) loaded on first use, so
// that the program's start never loads the camera libraries. Without the
// module the camera never connects and `error` says why.
std::unique_ptr<CamaraWeb> CreaCamaraWeb(QString *error = nullptr);

} // namespace tpv
