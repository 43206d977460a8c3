// The public-address report against an HTTP stand-in on the loopback: the
// answer kept with its time, a refused or garbled answer kept nowhere, and
// the day's address reused unless the report is forced.
#include "services/ip_publica.h"

#include "support/test_app.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// Answers every request with `estado` and `cuerpo`, and keeps the request
// lines it was sent.
class ServicioIpFalso
{
public:
    ServicioIpFalso()
    {
        m_servidor.listen(QHostAddress::LocalHost);
        QObject::connect(&m_servidor, &QTcpServer::newConnection, [this] {
            QTcpSocket *s = m_servidor.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                m_leido += s->readAll();
                if (!m_leido.contains("\r\n\r\n"))
                    return;
                peticiones << QString::fromLatin1(m_leido.left(m_leido.indexOf("\r\n")));
                m_leido.clear();
                s->write("HTTP/1.1 " + estado + "\r\nContent-Type: text/plain\r\nContent-Length: "
                         + QByteArray::number(cuerpo.size()) + "\r\nConnection: close\r\n\r\n" + cuerpo);
                s->disconnectFromHost();
            });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/ip").arg(m_servidor.serverPort()); }

    QByteArray estado = "200 OK";
    QByteArray cuerpo = "203.0.113.7\n";
    QStringList peticiones;

private:
    QTcpServer m_servidor;
    QByteArray m_leido;
};

TEST(IpPublica, TheServiceAnswerIsKeptForTheDay)
{
    test::TestApp t;
    ServicioIpFalso servicio;
    kAjusteServicioIpPublica.guarda(t.app(), servicio.url());

    ResultadoIpPublica r = EnviaIpPublica(t.app(), QStringLiteral("127.0.0.1"), QStringLiteral("bar demo"), false);
    ASSERT_TRUE(r.Hecho) << r.Error.toStdString();
    EXPECT_EQ(r.Ip, QStringLiteral("203.0.113.7"));
    EXPECT_EQ(kAjusteIpExterna.lee(t.app()), QStringLiteral("203.0.113.7"));
    EXPECT_EQ(kAjusteIpExternaFechaHora.lee(t.app()), QStringLiteral("05/03/2024 10:00:00"));
    ASSERT_EQ(servicio.peticiones.size(), 1);
    EXPECT_EQ(servicio.peticiones[0], QStringLiteral("GET /ip?base=bar%20demo&ip=127.0.0.1 HTTP/1.1"));

    // Not due again today, unless forced.
    servicio.cuerpo = "198.51.100.2";
    EXPECT_EQ(EnviaIpPublica(t.app(), QString(), QString(), false).Ip, QStringLiteral("203.0.113.7"));
    EXPECT_EQ(servicio.peticiones.size(), 1);
    EXPECT_EQ(EnviaIpPublica(t.app(), QString(), QString(), true).Ip, QStringLiteral("198.51.100.2"));
    EXPECT_EQ(servicio.peticiones.size(), 2);

    // A new day: the kept address is of yesterday, so it is asked again.
    t->clock().set(QDateTime(QDate(2024, 3, 6), QTime(9, 0)));
    servicio.cuerpo = "192.0.2.1";
    EXPECT_EQ(EnviaIpPublica(t.app(), QString(), QString(), false).Ip, QStringLiteral("192.0.2.1"));
}

TEST(IpPublica, BadAnswersAndMissingServicesKeepNothing)
{
    struct Case {
        const char *nombre;
        QByteArray estado, cuerpo;
        bool conServicio;
        const char *error;
    };
    const Case cases[] = {
        {"no service", "200 OK", "1.2.3.4", false, "No hay servicio de IP pública configurado"},
        {"refused", "500 Internal Server Error", "1.2.3.4", true, "No se pudo consultar la IP pública"},
        {"not an address", "200 OK", "<html>hola</html>", true, "El servicio de IP pública no devolvió una dirección"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nombre);
        test::TestApp t;
        ServicioIpFalso servicio;
        servicio.estado = c.estado;
        servicio.cuerpo = c.cuerpo;
        if (c.conServicio)
            kAjusteServicioIpPublica.guarda(t.app(), servicio.url());
        const ResultadoIpPublica r = EnviaIpPublica(t.app(), QString(), QString(), true);
        EXPECT_FALSE(r.Hecho);
        EXPECT_EQ(r.Error, QString::fromUtf8(c.error));
        EXPECT_TRUE(kAjusteIpExterna.lee(t.app()).isEmpty());
    }
    // An address that is not a web address is refused before any request.
    test::TestApp t;
    kAjusteServicioIpPublica.guarda(t.app(), QStringLiteral("file:///etc/passwd"));
    EXPECT_EQ(EnviaIpPublica(t.app(), QString(), QString(), true).Error,
              QStringLiteral("La dirección del servicio de IP pública no es válida"));
}

} // namespace
} // namespace tpv
