#include "printing/impresora_pdf.h"

#include "core/app.h"
#include "printing/impresoras_sistema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace tpv {

namespace {

// A document name safe in a file name: letters, digits, '-' and '_'.
QString nombreSeguro(const QString &documento)
{
    QString limpio;
    for (const QChar c : documento)
        if ((c.unicode() < 128 && c.isLetterOrNumber()) || c == u'-' || c == u'_')
            limpio += c;
    return limpio.isEmpty() ? QStringLiteral("Documento") : limpio.left(40);
}

// A file name not yet taken in the folder, by time and document.
QString rutaNueva(App &app, const QString &carpeta, const QString &documento)
{
    const QString base = app.clock().now().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + u'_' + nombreSeguro(documento);
    QString ruta = QDir(carpeta).filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(ruta); ++n)
        ruta = QDir(carpeta).filePath(base + u'_' + QString::number(n) + QStringLiteral(".pdf"));
    return ruta;
}

} // namespace

QString RutaParcialImpresa(const QString &ruta) { return ruta + QStringLiteral(".parcial"); }

platform::PrintResult PublicaFicheroImpreso(const QString &ruta)
{
    const QString parcial = RutaParcialImpresa(ruta);
    // rename(2) puts the whole file under its name in one step, over an
    // earlier one of that name.
    if (::rename(QFile::encodeName(parcial).constData(), QFile::encodeName(ruta).constData()) != 0) {
        QFile::remove(parcial);
        return platform::PrintResult::failed(QStringLiteral("Error al terminar la impresion en %1").arg(ruta));
    }
    return {};
}

platform::PrintResult EscribeFicheroImpreso(const QString &ruta, const QByteArray &datos)
{
    QFile fichero(RutaParcialImpresa(ruta));
    if (!fichero.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return platform::PrintResult::failed(QStringLiteral("No se puede empezar a imprimir en %1").arg(ruta));
    const bool escrito = fichero.write(datos) == datos.size();
    fichero.close();
    if (!escrito || fichero.error() != QFileDevice::NoError) {
        fichero.remove();
        return platform::PrintResult::failed(QStringLiteral("Error al terminar la impresion en %1").arg(ruta));
    }
    return PublicaFicheroImpreso(ruta);
}

QString CarpetaImpresionesPdf(App &app) { return app.folder().file(QStringLiteral("impresiones")); }

platform::PrintResult RutaImpresionPdf(App &app, const QString &documento, QString &ruta)
{
    const QString carpeta = CarpetaImpresionesPdf(app);
    if (!QDir().mkpath(carpeta))
        return platform::PrintResult::failed(QStringLiteral("No se puede crear la carpeta %1").arg(carpeta));
    ruta = rutaNueva(app, carpeta, documento);
    return {};
}

platform::PrintResult ComienzaImpresionPdf(App &app, platform::PageOutput &salida, const QString &documento, QString *ruta,
                                           const QSizeF &paginaMm)
{
    QString fichero;
    if (const platform::PrintResult r = RutaImpresionPdf(app, documento, fichero); !r)
        return r;
    if (ruta)
        *ruta = fichero;
    return salida.beginPdf(fichero, documento.isEmpty() ? QStringLiteral("TICKET") : documento, paginaMm);
}

void InstalaImpresoraPdf(App &app)
{
    auto &sistema = app.state<ImpresorasSistema>();
    auto instalada = sistema.EstaInstalada;
    auto comienza = sistema.Comienza;
    sistema.EstaInstalada = [instalada](const QString &nombre) {
        return nombre.compare(kImpresoraPdf, Qt::CaseInsensitive) == 0 || (instalada && instalada(nombre));
    };
    sistema.Comienza = [&app, comienza](platform::PageOutput &salida, const QString &nombre) {
        const QString documento = std::exchange(app.state<NombreImpresionPdf>().Nombre, QString());
        if (nombre.compare(kImpresoraPdf, Qt::CaseInsensitive) != 0)
            return comienza(salida, nombre);
        return ComienzaImpresionPdf(app, salida, documento);
    };
}

} // namespace tpv
