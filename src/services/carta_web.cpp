/*
 * Tells which optional web parts are installed by looking for their folders under the program
 * folder, and keeps no result between calls.
 */
#include "services/carta_web.h"

#include "core/app.h"
#include "core/registro_diario.h"
#include "core/rutas_ficheros.h"

#include <QFileInfo>

namespace tpv {

namespace {

bool esCarpetaWeb(App &app, const QString &nombre)
{
    // An empty path counts as not found, and a plain file that bears the folder's name answers
    // false too.
    const QString ruta = BuscaRuta(app.folder().file(nombre));
    return !ruta.isEmpty() && QFileInfo(ruta).isDir();
}

} // namespace

bool ExisteCarpetaWeb(App &app, bool html)
{
    return esCarpetaWeb(app, html ? QStringLiteral("web/html") : QStringLiteral("web/html/imagenes_palvo"));
}

bool TengoCartaWeb(App &app)
{
    if (!esCarpetaWeb(app, QStringLiteral("cartaweb/web"))) {
        EscribeLog(app, QStringLiteral(".No Tengo carta web"));
        return false;
    }
    if (!esCarpetaWeb(app, QStringLiteral("cartaweb/servidor"))) {
        EscribeLog(app, QStringLiteral("No Tengo carta web"));
        return false;
    }
    EscribeLog(app, QStringLiteral("Tengo carta web"));
    return true;
}

} // namespace tpv
