#include "services/internet.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "platform/wait.h"

#include <QTcpSocket>

namespace tpv {

bool CompruebaInternet(App &app)
{
    const QString destino = kAjusteHostInternet.lee(app).trimmed();
    const int dosPuntos = destino.lastIndexOf(u':');
    bool ok = false;
    const int puerto = dosPuntos > 0 ? destino.mid(dosPuntos + 1).toInt(&ok) : 0;
    if (!ok || puerto <= 0 || puerto > 65535)
        return false;
    QTcpSocket socket;
    socket.connectToHost(destino.left(dosPuntos), quint16(puerto));
    const auto r = platform::waitUntil(
        [&] { return socket.state() == QAbstractSocket::ConnectedState || socket.state() == QAbstractSocket::UnconnectedState; },
        3000, 20);
    const bool conectado = r == platform::WaitResult::Done && socket.state() == QAbstractSocket::ConnectedState;
    socket.abort();
    return conectado;
}

} // namespace tpv
