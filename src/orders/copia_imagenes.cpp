#include "orders/copia_imagenes.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "services/carta_web.h"
#include "services/programa_servidor.h"
#include "state/ajustes_conexion.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace tpv {

bool CopiaCarpetaImagenes(const QString &origen, const QString &destino)
{
    const QDir fuente(origen);
    if (!fuente.exists() || !QDir().mkpath(destino))
        return false;
    bool todo = true;
    QDirIterator it(origen, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QString destinoRuta = destino + u'/' + fuente.relativeFilePath(ruta);
        if (it.fileInfo().isDir()) {
            todo = QDir().mkpath(destinoRuta) && todo;
            continue;
        }
        if (QFileInfo::exists(destinoRuta))
            QFile::remove(destinoRuta);
        todo = QFile::copy(ruta, destinoRuta) && todo;
    }
    return todo;
}

void CopiaImagenesPalvo(App &app, bool fuerza)
{
    const auto copia = [&app](const QString &origen, const QString &destino) {
        if (!CopiaCarpetaImagenes(origen, destino))
            EscribeLog(app, QStringLiteral("no se puede copiar ") + origen);
    };
    try {
        EscribeLog(app, QStringLiteral("Iniciando copia de imagenes"));
        const QString programa = app.folder().path();
        const QString raiz = QDir(programa).rootPath();
        const QString maestra = ConstruyeRuta(raiz, QStringLiteral("imagenes_palvo"), false);
        if (ExisteCarpetaWeb(app, true))
            copia(maestra, ConstruyeRuta(programa, QStringLiteral("web/html/imagenes_palvo"), false));
        const QString servidor = app.state<AjustesConexion>().RutaServidorDatos.trimmed();
        const bool tengoDatos = servidor.toUpper() == u"LOCAL"
                                || servidor.compare(DameNombreEquipo(app), Qt::CaseInsensitive) == 0;
        if (tengoDatos)
            copia(maestra, ConstruyeRuta(programa, QStringLiteral("Imagenes_servidor"), false));
        if (fuerza && !tengoDatos)
            copia(ConstruyeRuta(servidor, QStringLiteral("imagenes_palvo"), false), maestra);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral(" Error creando copias de imagenes palvo"));
        EscribeLog(app, TextoError(e));
    }
}

} // namespace tpv
