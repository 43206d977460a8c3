#pragma once

#include <QByteArray>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace tpv::test {

// A card-payment gateway on the loopback interface: it keeps what each
// connection sent and answers as told, on the same thread as the till. By
// default each answer echoes the request's operation, terminal code and
// amount (eco); `pasos` gives connection n its own way of answering.
class PasarelaFalsa : public QObject
{
public:
    enum class Modo {
        Responde,        // the answer in one write once the request is in
        EnDosPartes,     // the answer split in two writes 200 ms apart
        CortaYCierra,    // the first `corte` bytes, then closes
        Calla,           // keeps the connection open and never answers
        HaceYCalla,      // carries the operation out, then never answers
        CierraSinNada,   // closes as soon as the request is in
        Tarde,           // the whole answer after `retardoMs`
        Dos,             // the answer twice in one write
    };
    struct Paso {
        Modo modo = Modo::Responde;
        QByteArray respuesta;
        int retardoMs = 0;
    };

    explicit PasarelaFalsa(QByteArray respuesta = {}, Modo modo = Modo::Responde)
        : m_respuesta(std::move(respuesta))
        , m_modo(modo)
    {
        m_servidor.listen(QHostAddress::LocalHost, 0);
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
                m_conexiones.push_back(s);
                const int n = int(m_conexiones.size()) - 1;
                connect(s, &QTcpSocket::readyRead, this, [this, s, n] { lee(s, n); });
            }
        });
    }

    quint16 puerto() const { return m_servidor.serverPort(); }
    const QByteArray &recibido() const { return m_recibido; }
    int conexiones() const { return int(m_conexiones.size()); }
    // Every request record, in order.
    const std::vector<QByteArray> &peticiones() const { return m_peticiones; }
    // What the gateway charged in all, in cents: approved sales add their
    // amount, approved refunds and cancellations take theirs off.
    qint64 cobrado() const { return m_cobrado; }
    // Set once an answer has been written (the fake's side of "just now").
    bool respondido() const { return m_algunaRespuesta; }
    int corte = 100;
    int retardoMs = 0;
    bool eco = true;
    std::vector<Paso> pasos;

private:
    // Each connection is one exchange; recibido() is the last one's request.
    void lee(QTcpSocket *s, int n)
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
        m_peticiones.push_back(m_recibido.left(256));
        const Paso paso = n < int(pasos.size()) ? pasos[size_t(n)] : Paso{m_modo, m_respuesta, retardoMs};
        const QByteArray respuesta = eco ? conEco(paso.respuesta, m_recibido) : paso.respuesta;
        QPointer<QTcpSocket> p(s);
        auto escribe = [this, p](const QByteArray &datos) {
            if (!p)
                return;
            p->write(datos);
            p->flush();
            apunta(datos);
        };
        switch (paso.modo) {
        case Modo::Responde:
            escribe(respuesta);
            break;
        case Modo::Dos:
            escribe(respuesta + respuesta);
            break;
        case Modo::Tarde:
            QTimer::singleShot(paso.retardoMs, this, [escribe, respuesta] { escribe(respuesta); });
            break;
        case Modo::EnDosPartes: {
            s->write(respuesta.left(100));
            const QByteArray resto = respuesta.mid(100);
            QTimer::singleShot(200, this, [p, resto, respuesta, this] {
                if (!p)
                    return;
                p->write(resto);
                apunta(respuesta);
            });
            break;
        }
        case Modo::CortaYCierra:
            s->write(respuesta.left(corte));
            s->flush();
            s->disconnectFromHost();
            break;
        case Modo::Calla:
            break;
        case Modo::HaceYCalla:
            apunta(respuesta);
            break;
        case Modo::CierraSinNada:
            s->disconnectFromHost();
            break;
        }
    }

    // The answer with the request's operation, terminal code and amount.
    static QByteArray conEco(QByteArray respuesta, const QByteArray &peticion)
    {
        if (respuesta.size() < 239)
            return respuesta;
        respuesta[7] = peticion.at(7);
        respuesta.replace(28, 10, peticion.mid(246, 10).trimmed().leftJustified(10, ' '));
        respuesta.replace(91, 10, peticion.mid(152, 10));
        return respuesta;
    }

    // Keeps the gateway's books from the first whole answer of a write.
    void apunta(const QByteArray &datos)
    {
        m_algunaRespuesta = true;
        if (datos.size() < 239 || datos.at(50) != 'A')
            return;
        const qint64 importe = datos.mid(91, 10).toLongLong();
        const char op = datos.at(7);
        // A cancellation undoes at most what was charged.
        if (op == 'X')
            m_cobrado -= std::min(importe, m_cobrado);
        else
            m_cobrado += op == 'V' ? importe : -importe;
    }

    QTcpServer m_servidor;
    QByteArray m_respuesta;
    Modo m_modo;
    QByteArray m_recibido;
    bool m_respondido = false;
    bool m_algunaRespuesta = false;
    qint64 m_cobrado = 0;
    QTcpSocket *m_ultima = nullptr;
    std::vector<QTcpSocket *> m_conexiones;
    std::vector<QByteArray> m_peticiones;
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
