#include "services/ip_publica.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/registro_diario.h"
#include "state/ajustes_conexion.h"

#include <QDateTime>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace tpv {

namespace {

constexpr const char *kFormatoFechaHoraIp = "dd/MM/yyyy HH:mm:ss";
constexpr int kEsperaServicioIp = 10000;

ResultadoIpPublica errorIpPublica(const QString &texto)
{
    ResultadoIpPublica r;
    r.Error = texto;
    return r;
}

} // namespace

ResultadoIpPublica EnviaIpPublica(App &app, const QString &ipPublica, const QString &nombreBase, bool forzado)
{
    const QDateTime ahora = app.clock().now();
    const QDateTime guardada = QDateTime::fromString(kAjusteIpExternaFechaHora.lee(app),
                                                     QString::fromLatin1(kFormatoFechaHoraIp));
    // A new day clears the kept address.
    if (!guardada.isValid() || guardada.date() != ahora.date()) {
        kAjusteIpExterna.guarda(app, QString());
        kAjusteIpExternaFechaHora.guarda(app, QString());
    } else if (!forzado && !kAjusteIpExterna.lee(app).isEmpty()) {
        ResultadoIpPublica r;
        r.Hecho = true;
        r.Ip = kAjusteIpExterna.lee(app);
        return r;
    }

    const QUrl base(kAjusteServicioIpPublica.lee(app).trimmed());
    if (base.isEmpty())
        return errorIpPublica(QStringLiteral("No hay servicio de IP pública configurado"));
    if (!base.isValid() || (base.scheme() != u"http" && base.scheme() != u"https"))
        return errorIpPublica(QStringLiteral("La dirección del servicio de IP pública no es válida"));
    QUrl url = base;
    QUrlQuery consulta(url);
    consulta.addQueryItem(QStringLiteral("base"), nombreBase);
    consulta.addQueryItem(QStringLiteral("ip"), ipPublica);
    url.setQuery(consulta);

    QNetworkAccessManager red;
    QNetworkRequest peticion(url);
    peticion.setTransferTimeout(kEsperaServicioIp);
    QNetworkReply *respuesta = red.get(peticion);
    QEventLoop bucle;
    QObject::connect(respuesta, &QNetworkReply::finished, &bucle, &QEventLoop::quit);
    QTimer::singleShot(kEsperaServicioIp + 1000, &bucle, &QEventLoop::quit);
    if (!respuesta->isFinished())
        bucle.exec();
    if (!respuesta->isFinished()) {
        respuesta->abort();
        respuesta->deleteLater();
        return errorIpPublica(QStringLiteral("El servicio de IP pública no contesta"));
    }
    const QByteArray cuerpo = respuesta->readAll().left(100);
    const bool fallo = respuesta->error() != QNetworkReply::NoError;
    const QString motivo = respuesta->errorString();
    respuesta->deleteLater();
    if (fallo) {
        EscribeLog(app, QStringLiteral("EnviaIpPublica ") + motivo);
        return errorIpPublica(QStringLiteral("No se pudo consultar la IP pública"));
    }
    const QString ip = QString::fromLatin1(cuerpo).trimmed();
    QHostAddress direccion;
    if (!direccion.setAddress(ip))
        return errorIpPublica(QStringLiteral("El servicio de IP pública no devolvió una dirección"));
    kAjusteIpExterna.guarda(app, direccion.toString());
    kAjusteIpExternaFechaHora.guarda(app, ahora.toString(QString::fromLatin1(kFormatoFechaHoraIp)));
    ResultadoIpPublica r;
    r.Hecho = true;
    r.Ip = direccion.toString();
    return r;
}

void ReiniciaIpPublica(App &app, const QString &ipPublica)
{
    kAjusteIpExterna.guarda(app, QString());
    kAjusteIpExternaFechaHora.guarda(app, QString());
    const ResultadoIpPublica r = EnviaIpPublica(app, ipPublica, app.state<AjustesConexion>().NombreBase, true);
    Aviso(app, r.Hecho ? QStringLiteral("Proceso realizado. IP pública: ") + r.Ip : r.Error);
}

} // namespace tpv
