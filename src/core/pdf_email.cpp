#include "core/pdf_email.h"

#include "core/rutas_ficheros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tpv {

QString CarpetaPdfEmail(App &app) { return RutaEnCarpetaPrograma(app, QStringLiteral("pdfemail")); }

bool EsFicheroPdfEmail(const QString &nombre)
{
    const qsizetype punto = nombre.indexOf(u'.');
    const QString extension = punto < 0 ? nombre : nombre.mid(punto + 1);
    return extension.compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0;
}

void borraTodosPdf(App &app)
{
    const QDir carpeta(CarpetaPdfEmail(app));
    for (const QFileInfo &f : carpeta.entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort))
        if (EsFicheroPdfEmail(f.fileName()) && !QFile::remove(f.absoluteFilePath()))
            return;
}

} // namespace tpv
