/*
 * Answers HTTP requests on loopback from a scripted list, so a caller can be taken through
 * successes and server errors in a fixed order. The constructor starts listening and connects the
 * handlers; url() gives the address to call and peticiones tells how many requests got an answer.
 */
#pragma once

#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <utility>

namespace tpv::test {

// A stand-in of the WiFi code service on loopback: it answers each HTTP
// request with the next body of the list ("" or none left answers a server
// error).
class ServicioCodigos : public QTcpServer
{
public:
    explicit ServicioCodigos(QStringList respuestas = {}) : m_respuestas(std::move(respuestas))
    {
        // Port 0 lets the system pick a free port, which url() reads back through serverPort().
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    if (!s->readAll().contains("\r\n\r\n"))
                        return;
                    // Counted before the body is chosen, so error answers count too.
                    ++peticiones;
                    const QString cuerpo = m_respuestas.isEmpty() ? QString() : m_respuestas.takeFirst();
                    if (cuerpo.isEmpty()) {
                        s->write("HTTP/1.1 500 Internal Server Error\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
                        s->disconnectFromHost();
                        return;
                    }
                    // Content-Length counts bytes: "ñ" is one character but two bytes in UTF-8.
                    const QByteArray b = cuerpo.toUtf8();
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: "
                             + QByteArray::number(b.size()) + "\r\n\r\n" + b);
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/service/pincode.php?u=1&c=x").arg(serverPort()); }
    int peticiones = 0;

private:
    QStringList m_respuestas;
};

} // namespace tpv::test
