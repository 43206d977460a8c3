/*
 * Loads the camera module at run time and always hands back a usable object. When no candidate
 * path yields a camera, CamaraAusente takes its place and repeats the reason at each Conecta, so
 * callers need no null test.
 */
#include "orders/camara_web.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace tpv {

namespace {

// Stands in when the module cannot be loaded.
class CamaraAusente : public CamaraWeb
{
public:
    explicit CamaraAusente(QString porque) : m_porque(std::move(porque)) {}
    bool Conecta(QString *error) override
    {
        if (error)
            *error = m_porque;
        return false;
    }
    void Desconecta() override {}

private:
    QString m_porque;
};

using Fabrica = CamaraWeb *(*)();

} // namespace

std::unique_ptr<CamaraWeb> CreaCamaraWeb(QString *error)
{
    // The module beside the program is tried first, then the build's directory when one is
    // defined.
    QStringList rutas{QCoreApplication::applicationDirPath() + QStringLiteral("/libtpv_camara.so")};
#ifdef TPV_DIR_CAMARA
    rutas << QStringLiteral(TPV_DIR_CAMARA "/libtpv_camara.so");
#endif
    QString porque = QStringLiteral("no se encuentra libtpv_camara.so");
    for (const QString &ruta : rutas) {
        if (!QFileInfo::exists(ruta))
            continue;
        // Destroying a QLibrary does not unload the library, so the factory's code outlives this
        // local.
        QLibrary modulo(ruta);
        // Kept loaded for the run: the camera's code lives in it.
        modulo.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        auto fabrica = reinterpret_cast<Fabrica>(modulo.resolve("tpv_crea_camara"));
        if (fabrica) {
            if (CamaraWeb *c = fabrica())
                return std::unique_ptr<CamaraWeb>(c);
        }
        // A later candidate's failure replaces an earlier one; paths that do not exist leave the
        // reason as it was.
        porque = modulo.errorString();
    }
    if (error)
        *error = porque;
    return std::make_unique<CamaraAusente>(porque);
}

} // namespace tpv
