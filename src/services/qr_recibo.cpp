#include "services/qr_recibo.h"

#include "core/app.h"
#include "core/fichero_privado.h"
#include "core/registro_diario.h"
#include "platform/vb_format.h"
#include "platform/fichero_entero.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tpv {

QString generaDAtosFicheroQr(App &app, const QString &codigoDocumento, double importe, const QString &mesa,
                             const QString &operador)
{
    const QString carpeta = app.folder().file(QStringLiteral("qr"));
    if (!QFileInfo(carpeta).isDir())
        return {};
    EscribeLog(app, QStringLiteral("Entramos generaDAtosFicheroQr"));
    const QString imagen = QDir(carpeta).filePath(QStringLiteral("qr/qr.bmp"));
    if (QFileInfo::exists(imagen) && !QFile::remove(imagen)) {
        EscribeLog(app, QStringLiteral("Generar datos Fichero qr No se puede borrar ") + imagen);
        return {};
    }
    const QString datos = QDir(carpeta).filePath(QStringLiteral("doc.qr"));
    const QByteArray linea = (codigoDocumento + u'#' + QString::number(qRound64(fmt::roundHalfAway(importe * 100, 0)))
                              + u'#' + mesa + u'#' + operador)
                                 .toUtf8();
    // Written whole: the QR program never reads half of it.
    QString error;
    if (!EscribeFicheroPrivado(datos, linea, &error)) {
        EscribeLog(app, QStringLiteral("Generar datos Fichero qr ") + error);
        return {};
    }
    // Taken once the companion program has written it whole.
    const auto r = platform::waitForWholeFile(imagen, app.state<EstadoQrRecibo>().EsperaQrMs);
    if (r != platform::WaitResult::Done)
        return {};
    EscribeLog(app, QStringLiteral("Salimos y generamos el QR"));
    return imagen;
}

} // namespace tpv
