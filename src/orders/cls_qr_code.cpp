#include "orders/cls_qr_code.h"

#include "orders/lectura_qr.h"
#include "orders/qr_carta.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace tpv {

QImage ClsQrCode::GetPictureQrCode(const QString &texto, int ancho, int alto) const
{
    const QImage unidad = ImagenQr(texto, 1);
    if (unidad.isNull())
        return {};
    const int modulo = std::max(1, std::min(ancho, alto) / std::max(1, unidad.width()));
    return ImagenQr(texto, modulo);
}

bool ClsQrCode::DecodeFromPicture(const QImage &imagen, QString &salida) const
{
    salida.clear();
    const std::optional<QString> texto = LeeQr(imagen);
    if (!texto)
        return false;
    salida = *texto;
    return true;
}

bool ClsQrCode::DecodeFromStream(const QByteArray &bytes, QString &salida) const
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) {
        salida.clear();
        return false;
    }
    QImageReader lector(&buffer);
    return DecodeFromPicture(lector.read(), salida);
}

bool ClsQrCode::DecodeFromFile(const QString &ruta, QString &salida) const
{
    QImageReader lector(ruta);
    return DecodeFromPicture(lector.read(), salida);
}

bool ClsQrCode::DecodeFromUrl(const QString &direccion, QString &salida, QString *motivo) const
{
    salida.clear();
    const auto falla = [&](const QString &porque) {
        if (motivo)
            *motivo = porque;
        return false;
    };
    const QUrl url = QUrl::fromUserInput(direccion.trimmed());
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != u"http" && esquema != u"https"))
        return falla(QStringLiteral("La dirección no es una dirección web"));

    QNetworkAccessManager red;
    QNetworkRequest peticion(url);
    peticion.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // No byte within this time, once connected or while connecting, ends it.
    peticion.setTransferTimeout(EsperaConexionMs);
    QNetworkReply *respuesta = red.get(peticion);
    QByteArray datos;
    bool demasiado = false;
    QEventLoop bucle;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, respuesta, &QNetworkReply::abort);
    QObject::connect(respuesta, &QNetworkReply::readyRead, &bucle, [&] {
        if (!respuesta->isOpen())
            return;
        datos += respuesta->readAll();
        if (datos.size() > TamanoMaximo) {
            demasiado = true;
            respuesta->abort();
        }
    });
    // A redirect is not followed: its status is the answer.
    int redirigido = 0;
    QObject::connect(respuesta, &QNetworkReply::redirected, &bucle, [&] {
        redirigido = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        respuesta->abort();
    });
    QObject::connect(respuesta, &QNetworkReply::finished, &bucle, &QEventLoop::quit);
    limite.start(EsperaTotalMs);
    if (!respuesta->isFinished())
        bucle.exec(QEventLoop::ExcludeUserInputEvents);
    const bool aTiempo = limite.isActive();
    limite.stop();
    if (respuesta->isOpen())
        datos += respuesta->readAll();
    const int estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = respuesta->error();
    const QString textoError = respuesta->errorString();
    respuesta->deleteLater();
    if (demasiado)
        return falla(QStringLiteral("La imagen es demasiado grande"));
    if (redirigido > 0)
        return falla(QStringLiteral("La dirección ha respondido ") + QString::number(redirigido));
    if (!aTiempo || error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
        return falla(QStringLiteral("La dirección no ha respondido a tiempo"));
    if (estado != 200)
        return falla(estado > 0 ? QStringLiteral("La dirección ha respondido ") + QString::number(estado) : textoError);
    if (!DecodeFromStream(datos, salida))
        return falla(QStringLiteral("No hay un código QR en la imagen"));
    return true;
}

} // namespace tpv
