/*
 * Finds the player module at run time and hands back a player that is never null. The candidate
 * paths are tried in order, and the first whose factory yields an object wins; otherwise a mute
 * player stands in, so callers need no separate case for a till without sound.
 */
#include "services/reproductor_medios.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace tpv {

namespace {

// Stands in when the module cannot be loaded: nothing plays, nothing ends.
class ReproductorMudo : public ReproductorMedios
{
public:
    void setFileName(const QString &) override {}
    void play() override {}
    void pause() override {}
    double CurrentPosition() const override { return 0; }
    double Duration() const override { return 0; }
    void setVolume(int) override {}
    void setMute(bool) override {}
};

using Fabrica = ReproductorMedios *(*)();

} // namespace

std::unique_ptr<ReproductorMedios> CreaReproductorMedios(QString *error)
{
    // The copy beside the program comes before the folder fixed at build time.
    QStringList rutas{QCoreApplication::applicationDirPath() + QStringLiteral("/libtpv_reproductor.so")};
#ifdef TPV_DIR_REPRODUCTOR
    rutas << QStringLiteral(TPV_DIR_REPRODUCTOR "/libtpv_reproductor.so");
#endif
    QString porque = QStringLiteral("no se encuentra libtpv_reproductor.so");
    for (const QString &ruta : rutas) {
        if (!QFileInfo::exists(ruta))
            continue;
        // Leaving the scope does not unload the library; only an explicit unload would.
        QLibrary modulo(ruta);
        // Kept loaded for the run: the player's code lives in it.
        modulo.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        auto fabrica = reinterpret_cast<Fabrica>(modulo.resolve("tpv_crea_reproductor"));
        if (fabrica) {
            if (ReproductorMedios *r = fabrica())
                return std::unique_ptr<ReproductorMedios>(r);
        }
        // Each failed load overwrites the reason, so the caller gets the last one; the initial
        // text stays when no file exists.
        porque = modulo.errorString();
    }
    if (error)
        *error = porque;
    return std::make_unique<ReproductorMudo>();
}

} // namespace tpv
