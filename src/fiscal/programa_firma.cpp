#include "fiscal/programa_firma.h"

#include "core/app.h"
#include "core/conexiones.h"

#include <QDir>
#include <QFileInfo>

namespace tpv {

namespace {

void PonRutas(RutasProgramaFirma &r, const QString &carpeta)
{
    r.RutaEntradaFirma = carpeta + QStringLiteral("/input");
    r.RutaSalidaFirma = carpeta + QStringLiteral("/output");
    r.RutaProgramaFirma = carpeta + QStringLiteral("/fcertificada.exe");
}

} // namespace

void LeerRutaFCertificada(App &app)
{
    auto &r = app.state<RutasProgramaFirma>();
    const QString defecto = app.folder().file(QStringLiteral("fcertificada"));
    QString carpeta = LeePrimeraLineaFichero(app.folder().file(QStringLiteral("Ruta_FCertificada.dat")), defecto);
    carpeta.replace(u'\\', u'/');
    while (carpeta.size() > 1 && carpeta.endsWith(u'/'))
        carpeta.chop(1);
    PonRutas(r, carpeta);
    // The signing folder itself is the installer's: only its subfolders are made.
    const QDir firma(carpeta);
    for (const QString &sub : {QStringLiteral("input"), QStringLiteral("output"), QStringLiteral("respuestas")}) {
        if (!firma.exists(sub) && !firma.mkdir(sub)) {
            PonRutas(r, defecto);
            return;
        }
    }
}

bool ExisteProgramaFirma(App &app)
{
    const QString &ruta = app.state<RutasProgramaFirma>().RutaProgramaFirma;
    return !ruta.isEmpty() && QFileInfo(ruta).isFile();
}

} // namespace tpv
