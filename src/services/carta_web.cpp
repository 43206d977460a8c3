#include "services/carta_web.h"

#include "core/app.h"
#include "core/registro_diario.h"
#include "core/rutas_ficheros.h"

#include <QFileInfo>

namespace tpv {

namespace {

bool esCarpetaWeb(App &app, const QString &nombre)
{
    const QString ruta = BuscaRuta(app.folder().file(nombre));
    return !ruta.isEmpty() && QFileInfo(ruta).isDir();
}

} // namespace

bool ExisteCarpetaWeb(App &app, bool html)
{
    return html && esCarpetaWeb(app, QStringLiteral("web/html"));
}

bool TengoCartaWeb(App &app)
{
    const bool tengo = esCarpetaWeb(app, QStringLiteral("cartaweb/web")) && esCarpetaWeb(app, QStringLiteral("cartaweb/servidor"));
    EscribeLog(app, tengo ? QStringLiteral("Tengo carta web") : QStringLiteral("No Tengo carta web"));
    return tengo;
}

} // namespace tpv
