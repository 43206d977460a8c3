#pragma once

#include <QByteArray>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <vector>

namespace tpv::test {

// A card-payment gateway on the loopback interface: it keeps what each
// connection sent and answers as told, on the same thread as the till.
class PasarelaFalsa : public QObject
{
public:
    enum class Modo {
        Responde,        // the answer in one write once the request is in
        EnDosPartes,     // the answer split in two writes 200 ms apart
        CortaYCierra,    // the first `corte` bytes, then closes
        Calla,           // keeps the connection open and never answers
        CierraSinNada,   // closes as soon as the request is in
    };

    explicit PasarelaFalsa(QByteArray respuesta = {}, Modo modo = Modo::Responde)
        : m_respuesta(std::move(respuesta))
        , m_modo(modo)
    {
        m_servidor.listen(QHostAddress::LocalHost, 0);
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
                m_conexiones.push_back(s);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { lee(s); });
            }
        });
    }

    quint16 puerto() const { return m_servidor.serverPort(); }
    const QByteArray &recibido() const { return m_recibido; }
    int conexiones() const { return int(m_conexiones.size()); }
    int corte = 100;

private:
    // Each connection is one exchange; recibido() is the last one's request.
    void lee(QTcpSocket *s)
    {
        if (s != m_ultima) {
            m_ultima = s;
            m_recibido.clear();
            m_respondido = false;
        }
        m_recibido += s->readAll();
        if (m_recibido.size() < 256 || m_respondido)
            return;
        m_respondido = true;
        switch (m_modo) {
        case Modo::Responde:
            s->write(m_respuesta);
            break;
        case Modo::EnDosPartes: {
            s->write(m_respuesta.left(100));
            const QByteArray resto = m_respuesta.mid(100);
            QPointer<QTcpSocket> p(s);
            QTimer::singleShot(200, this, [p, resto] {
                if (p)
                    p->write(resto);
            });
            break;
        }
        case Modo::CortaYCierra:
            s->write(m_respuesta.left(corte));
            s->flush();
            s->disconnectFromHost();
            break;
        case Modo::Calla:
            break;
        case Modo::CierraSinNada:
            s->disconnectFromHost();
            break;
        }
    }

    QTcpServer m_servidor;
    QByteArray m_respuesta;
    Modo m_modo;
    QByteArray m_recibido;
    bool m_respondido = false;
    QTcpSocket *m_ultima = nullptr;
    std::vector<QTcpSocket *> m_conexiones;
};

// A gateway answer record with the given result letter and text; the other
// fields carry fixed values (amount 2560 cents, card 4548010000001234).
inline QByteArray respuestaPasarela(char resultado, const QByteArray &texto, const QByteArray &operacion = "V",
                                    const QByteArray &etiqueta = "VISA CONTACTLESS", const QByteArray &verificacion = "P")
{
    QByteArray r(239, ' ');
    auto pon = [&r](int inicio, const QByteArray &valor) { r.replace(inicio - 1, valor.size(), valor); };
    pon(1, "#EMV01#");
    pon(8, operacion);
    pon(9, "000012345678");
    pon(29, "QRT47");
    pon(39, "05032024");
    pon(47, "1000");
    pon(51, QByteArray(1, resultado));
    pon(52, "0000000000");
    pon(62, "AUT123");
    pon(72, "OP998877");
    pon(92, "0000002560");
    pon(102, "4548010000001234");
    pon(122, "N");
    pon(123, texto.left(50));
    pon(173, "1");
    pon(174, "00");
    pon(176, "C");
    pon(177, verificacion);
    pon(178, "HCP1");
    pon(198, "A0000000031010");
    pon(218, etiqueta);
    pon(238, "01");
    return r;
}

} // namespace tpv::test
