#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace tpv {

// The media player the music screen drives: a file name that loads and
// starts a track at once (empty: nothing loaded), play to resume, pause,
// the position and the length in seconds, the volume in hundredths of a
// decibel (0 the loudest, -9640 silence), mute, and two events: the end
// of a track, and the opening (a new state other than 0) or closing (0)
// of a file.
class ReproductorMedios
{
public:
    virtual ~ReproductorMedios() = default;

    virtual void setFileName(const QString &ruta) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual double CurrentPosition() const = 0;
    virtual double Duration() const = 0;
    virtual void setVolume(int centesimasDecibelio) = 0;
    virtual void setMute(bool silencio) = 0;

    std::function<void()> EndOfStream;
    std::function<void(int anterior, int nuevo)> OpenStateChange;
};

// The till's player, through Qt Multimedia in a module of its own
// (libtpv_reproductor.so beside the program), loaded on first use so that
// a till without music never loads the sound libraries. Without the module
// the player plays nothing and `error` says why.
std::unique_ptr<ReproductorMedios> CreaReproductorMedios(QString *error = nullptr);

} // namespace tpv
