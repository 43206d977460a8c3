#include "core/ficheros_carpeta.h"

#include "core/app.h"
#include "core/registro_diario.h"
#include "state/ajustes_conexion.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace tpv {

namespace {

bool cuentaFicheros(const QString &carpeta, bool dejaEventos)
{
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden | QDir::System);
    bool hay = false;
    while (it.hasNext()) {
        it.next();
        hay = true;
        if (!dejaEventos)
            break;
        QCoreApplication::processEvents();
    }
    return hay;
}

} // namespace

bool HayFicherosEnCarpeta(const QString &carpeta) { return cuentaFicheros(carpeta, false); }

bool CarpetaTieneFicheros(const QString &carpeta) { return cuentaFicheros(carpeta, true); }

bool CopiaCarpetaImagenes(const QString &origen, const QString &destino)
{
    // Neither end may be a link: the copy reads and writes only the folders
    // it names.
    if (QFileInfo(origen).isSymLink() || QFileInfo(destino).isSymLink())
        return false;
    const QDir fuente(origen);
    if (!fuente.exists() || !QDir().mkpath(destino))
        return false;
    const QString destinoReal = QFileInfo(destino).canonicalFilePath();
    bool todo = true;
    // Links inside the source are passed over, never followed.
    QDirIterator it(origen, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QString destinoRuta = destino + u'/' + fuente.relativeFilePath(ruta);
        // A link at the destination is taken away, not written through.
        if (QFileInfo(destinoRuta).isSymLink())
            QFile::remove(destinoRuta);
        if (it.fileInfo().isDir()) {
            todo = QDir().mkpath(destinoRuta) && todo;
            continue;
        }
        const QString carpeta = QFileInfo(QFileInfo(destinoRuta).absolutePath()).canonicalFilePath();
        if (carpeta != destinoReal && !carpeta.startsWith(destinoReal + u'/')) {
            todo = false;
            continue;
        }
        if (QFileInfo::exists(destinoRuta))
            QFile::remove(destinoRuta);
        todo = QFile::copy(ruta, destinoRuta) && todo;
    }
    return todo;
}

QString CopiaImagenes(App &app, const QString &origen, const QString &destino)
{
    if (!QFileInfo(origen).isDir() || !CopiaCarpetaImagenes(origen, destino))
        EscribeLog(app, QStringLiteral("no se puede copiar ") + origen);
    return QString();
}

QString CambiaLineaNombreBase(App &app, const QString &linea)
{
    if (!linea.contains(QLatin1String("db_name")))
        return linea;
    return QStringLiteral("<add key=\"db_name\" value=\"") + app.state<AjustesConexion>().NombreBase.toHtmlEscaped()
           + QStringLiteral("\" />");
}

} // namespace tpv
