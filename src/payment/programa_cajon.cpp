#include "payment/programa_cajon.h"

#include "core/app.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/parametros_cobro.h"
#include "startup/rutas_ficheros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace tpv {

namespace {

void vaciaCarpeta(App &app, const QString &carpeta, const QString &destino)
{
    if (carpeta.isEmpty())
        return;
    const QDir dir(carpeta);
    if (!dir.exists())
        return;
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::NoSort)) {
        const QString nuevo = destino + f.fileName();
        QFile::remove(nuevo);
        if (!QFile::rename(f.absoluteFilePath(), nuevo))
            EscribeLog(app, QStringLiteral("No se puede mover ") + f.absoluteFilePath());
    }
}

} // namespace

QString CarpetaCajon(App &app, const QString &ruta)
{
    QString r = RutaLocal(ruta.trimmed());
    if (r.isEmpty())
        return QString();
    static const QRegularExpression unidad(QStringLiteral("^[A-Za-z]:/?"));
    const auto m = unidad.match(r);
    if (m.hasMatch())
        r = RaizUnidad(app) + r.mid(m.capturedLength());
    else if (QFileInfo(r).isRelative())
        r = app.folder().file(r);
    if (!r.endsWith(u'/'))
        r += u'/';
    return r;
}

void VaciaCarpetasCajon(App &app)
{
    const QString destino = app.folder().file(QStringLiteral("seg_CAJON")) + u'/';
    QDir().mkpath(destino);
    const auto &aj = app.state<AjustesCajonAutomatico>();
    const QString ordenes = CarpetaCajon(app, aj.CajonRuta);
    const QString respuestas = CarpetaCajon(app, aj.CajonRutaResult);
    vaciaCarpeta(app, ordenes, destino);
    if (respuestas != ordenes)
        vaciaCarpeta(app, respuestas, destino);
}

int CierraProgramaCajon(App &app, QString &prefijo)
{
    const QString tipo = app.state<ParametrosCobro>().CajonTipo;
    const QString carpeta = CarpetaCajon(app, app.state<AjustesCajonAutomatico>().CajonRuta);
    if (carpeta.isEmpty() || !QDir().mkpath(carpeta)) {
        PonPunteroNormal();
        return -1;
    }
    if (tipo == u"1") {
        PonPunteroNormal();
        return 0;
    }
    if (tipo.size() == 1 && tipo[0] >= u'3' && tipo[0] <= u'9')
        prefijo = QStringLiteral("_xpoxcag");
    // The prefix names a file: it never reaches another folder.
    if (prefijo.contains(u'/') || prefijo.contains(u'\\') || prefijo.contains(QLatin1String(".."))) {
        PonPunteroNormal();
        return -1;
    }
    QFile orden(carpeta + prefijo + QStringLiteral("X.txt"));
    const bool escrito = orden.open(QIODevice::WriteOnly | QIODevice::Append) && orden.write("1\n") == 2;
    PonPunteroNormal();
    return escrito ? 0 : -1;
}

} // namespace tpv
