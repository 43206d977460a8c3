#include "services/programa_servidor.h"

#include "core/app.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "core/rutas_ficheros.h"

#include <QDir>
#include <QFileInfo>

namespace tpv {

bool ExisteConectorRecever(App &app)
{
    return QFileInfo(RutaEnCarpetaPrograma(app, QStringLiteral("conectorRecever"))).isDir();
}

bool ArrancaProgramaServidor(App &app, const QString &carpeta, const QString &programa, const QString &extra,
                             bool reinicia)
{
    const QString dir = RutaEnCarpetaPrograma(app, carpeta);
    const QString ruta = RutaEnCarpetaPrograma(app, carpeta + u'/' + programa);
    if (!QFileInfo(ruta).isFile()) {
        EscribeLog(app, QStringLiteral("No existe ") + ruta);
        return false;
    }
    if (reinicia)
        TerminaProceso(app, programa);
    return IniciaProceso(app, ruta, extra.split(u' ', Qt::SkipEmptyParts), dir) != 0;
}

} // namespace tpv
