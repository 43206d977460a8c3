// The music player over Qt Multimedia, built as a module the program loads
// when the music screen first plays.
#include "services/reproductor_medios.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

#include <cmath>

namespace {

// Maps the player interface onto QMediaPlayer and QAudioOutput. Qt's many media statuses are
// reduced to two values in m_estado, 0 for nothing open and 6 for open, and listeners hear of a
// change between them, not of each status.
class ReproductorQt : public tpv::ReproductorMedios
{
public:
    ReproductorQt()
    {
        m_player.setAudioOutput(&m_salida);
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player, [this](QMediaPlayer::MediaStatus s) {
            // The end of a track is reported apart from the open state: EndOfMedia maps to 6 but
            // does not pass the test below.
            if (s == QMediaPlayer::EndOfMedia && EndOfStream)
                EndOfStream();
            const int nuevo = (s == QMediaPlayer::NoMedia || s == QMediaPlayer::InvalidMedia) ? 0 : 6;
            // Opening counts at LoadedMedia, not while loading. A first track gives
            // OpenStateChange(0, 6); a further LoadedMedia with the state still 6 gives nothing.
            if ((s == QMediaPlayer::LoadedMedia || nuevo == 0) && nuevo != m_estado) {
                const int anterior = m_estado;
                // Stored before the call, so a handler that loads another file already works from
                // the new state.
                m_estado = nuevo;
                if (OpenStateChange)
                    OpenStateChange(anterior, nuevo);
            }
        });
    }

    void setFileName(const QString &ruta) override
    {
        m_player.stop();
        m_player.setSource(ruta.isEmpty() ? QUrl() : QUrl::fromLocalFile(ruta));
        if (!ruta.isEmpty())
            m_player.play();
    }
    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    // Qt counts in milliseconds: 1500 gives 1.5 seconds.
    double CurrentPosition() const override { return double(m_player.position()) / 1000.0; }
    double Duration() const override { return double(m_player.duration()) / 1000.0; }
    // 0 gives gain 1.0 and -2000, which is -20 dB, gives 0.1.
    void setVolume(int centesimas) override
    {
        // Hundredths of a decibel to the output's linear gain.
        m_salida.setVolume(float(std::pow(10.0, double(centesimas) / 2000.0)));
    }
    void setMute(bool silencio) override { m_salida.setMuted(silencio); }

private:
    QMediaPlayer m_player;
    QAudioOutput m_salida;
    int m_estado = 0;
};

} // namespace

// C linkage keeps the name unmangled, as CreaReproductorMedios looks it up by that exact text. The
// caller owns the returned object.
extern "C" Q_DECL_EXPORT tpv::ReproductorMedios *tpv_crea_reproductor()
{
    return new ReproductorQt;
}
