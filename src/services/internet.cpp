#include "services/internet.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/registro_diario.h"
#include "platform/wait.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QTcpSocket>

#include <optional>

namespace tpv {

namespace {

constexpr int kEsperaMs = 3000;
// How long the echo waits for its answer.
constexpr int kEsperaEcoMs = 1000;

constexpr int kSinEnviar = -1;
constexpr int kCorrecto = 0;
constexpr int kHostInalcanzable = 11003;
constexpr int kPuertoInalcanzable = 11005;
constexpr int kTiempoAgotado = 11010;
constexpr int kFalloGeneral = 11050;

// The status of a connection that did not come up, numbered as the echo
// statuses are.
int estadoDeFallo(QAbstractSocket::SocketError error, bool agotado)
{
    if (agotado)
        return kTiempoAgotado;
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return kPuertoInalcanzable;
    case QAbstractSocket::NetworkError:
        return kHostInalcanzable;
    case QAbstractSocket::SocketTimeoutError:
        return kTiempoAgotado;
    default:
        return kFalloGeneral;
    }
}

} // namespace

QString DameTextoEstadoIcmp(int estado)
{
    switch (estado) {
    case 0: return QStringLiteral("Success!");
    case 11001: return QStringLiteral("Buffer Too Small");
    case 11002: return QStringLiteral("Destination Net Unreachable");
    case 11003: return QStringLiteral("Destination Host Unreachable");
    case 11004: return QStringLiteral("Destination Protocol Unreachable");
    case 11005: return QStringLiteral("Destination Port Unreachable");
    case 11006: return QStringLiteral("No Resources");
    case 11007: return QStringLiteral("Bad Option");
    case 11008: return QStringLiteral("Hardware Error");
    case 11009: return QStringLiteral("Packet Too Big");
    case 11010: return QStringLiteral("Request Timed Out");
    case 11011: return QStringLiteral("Bad Request");
    case 11012: return QStringLiteral("Bad Route");
    case 11013: return QStringLiteral("TimeToLive Expired Transit");
    case 11014: return QStringLiteral("TimeToLive Expired Reassembly");
    case 11015: return QStringLiteral("Parameter Problem");
    case 11016: return QStringLiteral("Source Quench");
    case 11017: return QStringLiteral("Option Too Big");
    case 11018: return QStringLiteral("Bad Destination");
    case 11032: return QStringLiteral("Negotiating IPSEC");
    case 11050: return QStringLiteral("General Failure");
    default: return QStringLiteral("Unknown Response");
    }
}

QString DameIpDeNombre(App &app, const QString &nombre, int esperaMs)
{
    const QString limpio = nombre.trimmed();
    std::optional<QHostInfo> respuesta;
    if (QHostAddress literal; literal.setAddress(limpio)) {
        QHostInfo info;
        info.setAddresses({literal});
        respuesta = info;
    } else if (!limpio.isEmpty()) {
        // Looked up without blocking, so that a resolver that does not
        // answer holds the screen no longer than the check's time limit.
        QObject contexto;
        const int id = QHostInfo::lookupHost(limpio, &contexto, [&respuesta](const QHostInfo &i) { respuesta = i; });
        if (platform::waitUntil([&] { return respuesta.has_value(); }, esperaMs, 10) != platform::WaitResult::Done)
            QHostInfo::abortHostLookup(id);
    }
    QString direccion;
    if (respuesta && respuesta->error() == QHostInfo::NoError) {
        for (const QHostAddress &a : respuesta->addresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                direccion = a.toString();
                break;
            }
        if (direccion.isEmpty() && !respuesta->addresses().isEmpty())
            direccion = respuesta->addresses().constFirst().toString();
    }
    if (direccion.isEmpty())
        EscribeLog(app, QStringLiteral("Fallo resolviendo nombre"));
    return direccion;
}

bool CompruebaInternet(App &app)
{
    const QString destino = kAjusteHostInternet.lee(app).trimmed();
    const int dosPuntos = destino.lastIndexOf(u':');
    bool ok = false;
    const int puerto = dosPuntos > 0 ? destino.mid(dosPuntos + 1).toInt(&ok) : 0;
    if (!ok || puerto <= 0 || puerto > 65535)
        return false;
    const QString direccion = DameIpDeNombre(app, destino.left(dosPuntos), kEsperaMs);
    int estado = kSinEnviar;
    // The round trip of the echo alone: 0 when it was never sent.
    qint64 idaVuelta = 0;
    if (!direccion.isEmpty()) {
        QElapsedTimer reloj;
        reloj.start();
        QTcpSocket socket;
        socket.connectToHost(QHostAddress(direccion), quint16(puerto));
        const auto r = platform::waitUntil(
            [&] { return socket.state() == QAbstractSocket::ConnectedState || socket.state() == QAbstractSocket::UnconnectedState; },
            kEsperaEcoMs, 20);
        estado = r == platform::WaitResult::Done && socket.state() == QAbstractSocket::ConnectedState
                     ? kCorrecto
                     : estadoDeFallo(socket.error(), r != platform::WaitResult::Done);
        idaVuelta = reloj.elapsed();
        socket.abort();
    }
    if (estado != kCorrecto) {
        EscribeLog(app, QStringLiteral("Address to Ping: ") + direccion);
        EscribeLog(app, QStringLiteral("Raw ICMP code: ") + QString::number(estado));
        EscribeLog(app, QStringLiteral("Ping Response Message : ") + DameTextoEstadoIcmp(estado));
        EscribeLog(app, QStringLiteral("Time : ") + QString::number(idaVuelta) + QStringLiteral(" ms"));
        EscribeLog(app, QStringLiteral("no detect0 internet pero me lanzo"));
    }
    return estado == kCorrecto;
}

} // namespace tpv
