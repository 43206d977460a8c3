#include "services/qr_recibo.h"

#include "core/app.h"
#include "core/datos_operador_mesa.h"
#include "core/fichero_privado.h"
#include "core/registro_diario.h"
#include "platform/vb_format.h"
#include "platform/fichero_entero.h"
#include "platform/wait.h"
#include "services/programas_companeros.h"
#include "state/estado_facturacion_certificada.h"
#include "state/parametros_documentos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QStringList>

namespace tpv {

namespace {

// The request as its only line, ended by CR LF, in the system's single-byte
// code page (Windows-1252), as the QR program reads it.
QByteArray lineaPeticionQr(const QString &texto)
{
    const QString linea = texto + QStringLiteral("\r\n");
    QStringEncoder cp1252("windows-1252");
    if (cp1252.isValid()) {
        QByteArray bytes = cp1252.encode(linea);
        if (!cp1252.hasError())
            return bytes;
    }
    return linea.toLatin1();
}

} // namespace

bool EscribeFicheroQr(App &app, const QString &ruta, const QString &texto)
{
    // Written whole: the QR program never reads half of it.
    QString error;
    if (EscribeFicheroPrivado(ruta, lineaPeticionQr(texto), &error))
        return true;
    EscribeLog(app, QStringLiteral("Fallo al genera fichero QR ") + error);
    return false;
}

bool PuedePedirseQrRecibo(App &app)
{
    if (!QFileInfo(app.folder().file(QStringLiteral("qr"))).isDir())
        return false;
    // A certified till makes "qr/tbai" for its own QR picture, so there the
    // folder alone does not say the QR program is there to answer.
    return !app.state<EstadoFacturacionCertificada>().FacturacionCertificada || ProgramaQrInstalado(app);
}

QString generaDAtosFicheroQr(App &app, const QString &codigoDocumento, Centimos importe, const QString &mesa,
                             const QString &operador)
{
    if (!PuedePedirseQrRecibo(app))
        return {};
    const QString carpeta = app.folder().file(QStringLiteral("qr"));
    EscribeLog(app, QStringLiteral("Entramos generaDAtosFicheroQr"));
    const QString imagen = QDir(carpeta).filePath(QStringLiteral("qr/qr.bmp"));
    if (QFileInfo::exists(imagen)) {
        EscribeLog(app, QStringLiteral(" borramos ") + imagen);
        if (!QFile::remove(imagen)) {
            EscribeLog(app, QStringLiteral("Generar datos Fichero qr No se puede borrar ") + imagen);
            return {};
        }
    }
    QDir(carpeta).mkpath(QStringLiteral("qr"));
    const QString datos = QDir(carpeta).filePath(QStringLiteral("qr/doc.qr"));
    if (QFileInfo::exists(datos)) {
        EscribeLog(app, QStringLiteral("borramos ") + datos);
        QFile::remove(datos);
    }
    const auto &parametros = app.state<ParametrosDocumentos>();
    const QString peticion = QStringList{parametros.CodigoQrLocal, codigoDocumento, QString::number(importe),
                                         mesa + u'-' + DameDescripcionMesaConLugar(app, mesa), operador,
                                         QString::number(parametros.CodigoQrDimension)}
                                 .join(u'#');
    EscribeLog(app, QStringLiteral("Escribimos ") + datos);
    if (!EscribeFicheroQr(app, datos, peticion))
        return {};
    // A request of an earlier exchange, where the program no longer looks.
    const QString antigua = QDir(carpeta).filePath(QStringLiteral("doc.qr"));
    if (QFileInfo::exists(antigua)) {
        EscribeLog(app, QStringLiteral("Borramos ") + antigua);
        QFile::remove(antigua);
    }
    // Taken once the companion program has written it whole.
    const auto r = platform::waitForWholeFile(imagen, app.state<EstadoQrRecibo>().EsperaQrMs);
    if (r != platform::WaitResult::Done)
        return {};
    EscribeLog(app, QStringLiteral("Salimos y generamos el QR"));
    return imagen;
}

} // namespace tpv
