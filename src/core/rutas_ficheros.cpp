/*
 * Turns paths written with '\' into local ones and matches them to what is on disk without regard
 * to case. BuscaRuta walks a path folder by folder and gives up at the first missing part, and
 * RutaReal falls back on the plain local form. RutaEnCarpetaPrograma makes a similar walk below
 * the program folder but always yields a path, so it also serves for files yet to be created.
 */
#include "core/rutas_ficheros.h"

#include "core/app.h"
#include "core/registro_diario.h"

#include <QDir>
#include <QFileInfo>

namespace tpv {

QString RutaLocal(const QString &ruta)
{
    return QString(ruta).replace(u'\\', u'/');
}

QString BuscaRuta(const QString &ruta)
{
    const QString local = RutaLocal(ruta);
    if (local.isEmpty())
        return {};
    // An exact spelling wins over a sibling that differs only in case, and needs no folder
    // listing.
    if (QFileInfo::exists(local))
        return local;

    // Walk the parts, matching each one in its folder without regard to case.
    const bool absolute = local.startsWith(u'/');
    const QStringList parts = local.split(u'/', Qt::SkipEmptyParts);
    // The split drops empty parts, so the leading '/' is put back here. "\\SERVIDOR\datos\" is
    // thus walked as "/SERVIDOR/datos".
    QString found = absolute ? QStringLiteral("/") : QString();
    for (const QString &part : parts) {
        const QString base = found.isEmpty() ? QStringLiteral(".") : found;
        QString next;
        if (part == QLatin1String(".") || part == QLatin1String("..")) {
            next = part;
        } else if (QFileInfo::exists(QDir(base).filePath(part))) {
            next = part;
        } else {
            const QStringList entries = QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    next = entry;
                    break;
                }
            }
            if (next.isEmpty())
                return {};
        }
        if (found.isEmpty())
            found = next;
        else if (found.endsWith(u'/'))
            found += next;
        else
            found += u'/' + next;
    }
    return QFileInfo::exists(found) ? found : QString();
}

QString RutaReal(const QString &ruta)
{
    const QString encontrada = BuscaRuta(ruta);
    return encontrada.isEmpty() ? RutaLocal(ruta) : encontrada;
}

QString RaizUnidad(App &app)
{
    return app.folder().file(QStringLiteral("raiz")) + u'/';
}

QString RutaEnCarpetaPrograma(App &app, const QString &relativa)
{
    QString ruta = DameRutaPrograma(app);
    const QStringList partes = QString(relativa).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    bool encontrada = true;
    for (const QString &parte : partes) {
        QString nombre = parte;
        // After the first missing part no folder is listed any more: with only "emergencias" on
        // disk, "Emergencias\Copia\a.txt" ends in "emergencias/Copia/a.txt".
        if (encontrada) {
            encontrada = false;
            const QStringList entradas =
                QDir(ruta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &e : entradas) {
                if (e.compare(parte, Qt::CaseInsensitive) == 0) {
                    nombre = e;
                    encontrada = true;
                    break;
                }
            }
        }
        ruta += u'/' + nombre;
    }
    return ruta;
}

QString RutaParametrosLocales(App &app)
{
    return app.folder().file(QStringLiteral("ParametrosLocales.mdb"));
}

} // namespace tpv
