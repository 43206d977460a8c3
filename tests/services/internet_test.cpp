// The internet check against the loopback: a host that answers logs
// nothing; one that refuses or a name that does not resolve answers no
// and leaves its five day-log lines; the status texts by their numbers.
#include "services/internet.h"

#include "core/ajustes_maquina.h"
#include "support/test_app.h"

#include <QHostAddress>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// A failed ASSERT here returns only from this helper: the calling test is marked as failed but
// goes on running.
void ponDestino(test::TestApp &t, const QString &destino)
{
    ASSERT_TRUE(GuardaAjuste(t.app(), kSeccionInstalacion, QStringLiteral("HostInternet"), destino));
}

// The day-log lines from the one that starts with `desde` on.
QStringList lineasDesde(const QString &log, const QString &desde)
{
    QStringList lineas;
    bool dentro = false;
    for (const QString &l : log.split(u'\n')) {
        // Once the text is found `dentro` stays true, so the later lines are kept whether or not
        // they contain it. Blank lines are dropped, which keeps the log's last line break out of
        // the count of five.
        dentro = dentro || l.contains(desde);
        if (dentro && !l.trimmed().isEmpty())
            lineas << l;
    }
    return lineas;
}

TEST(CompruebaInternet, AHostThatAnswersIsTheInternetAndNothingIsLogged)
{
    test::TestApp t;
    QTcpServer servidor;
    // With no port given, the system picks a free one; the destination has to be built from
    // serverPort(). Its leading blank checks that the stored setting is accepted untrimmed.
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    ponDestino(t, QStringLiteral(" 127.0.0.1:") + QString::number(servidor.serverPort()));
    EXPECT_TRUE(CompruebaInternet(t.app()));
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("Address to Ping")));
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("Fallo resolviendo nombre")));
}

TEST(CompruebaInternet, AFailedCheckLogsTheAddressTheStatusItsTextAndTheTime)
{
    QTcpServer cerrado;
    ASSERT_TRUE(cerrado.listen(QHostAddress::LocalHost));
    const QString libre = QString::number(cerrado.serverPort());
    // Listening and then closing yields a port number that was free a moment ago, so a connection
    // to it is refused unless another process takes it in between.
    cerrado.close();
    // `resuelve` is false when the name lookup itself fails: then `direccion` is empty, the status
    // is -1 and one more line stands in the log ahead of the five.
    struct Caso {
        QString destino;
        bool resuelve;
        QString direccion;
        QString estado;
        QString texto;
    };
    const Caso casos[] = {
        {QStringLiteral("127.0.0.1:") + libre, true, QStringLiteral("127.0.0.1"), QStringLiteral("11005"),
         QStringLiteral("Destination Port Unreachable")},
        {QStringLiteral("nohay.invalid:53"), false, QString(), QStringLiteral("-1"), QStringLiteral("Unknown Response")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.destino.toStdString());
        // A new application for each case, so that the log holds the lines of this check alone.
        test::TestApp t;
        ponDestino(t, c.destino);
        EXPECT_FALSE(CompruebaInternet(t.app()));
        const QString log = t.dayLog();
        EXPECT_EQ(log.contains(QStringLiteral("Fallo resolviendo nombre")), !c.resuelve) << log.toStdString();
        const QStringList lineas = lineasDesde(log, QStringLiteral("Address to Ping: "));
        ASSERT_EQ(lineas.size(), 5) << log.toStdString();
        EXPECT_TRUE(lineas.at(0).trimmed().endsWith(QStringLiteral("Address to Ping:") + (c.direccion.isEmpty() ? QString() : u' ' + c.direccion)))
            << lineas.at(0).toStdString();
        EXPECT_TRUE(lineas.at(1).endsWith(QStringLiteral("Raw ICMP code: ") + c.estado)) << lineas.at(1).toStdString();
        EXPECT_TRUE(lineas.at(2).endsWith(QStringLiteral("Ping Response Message : ") + c.texto)) << lineas.at(2).toStdString();
        EXPECT_TRUE(lineas.at(3).contains(QStringLiteral("Time : ")) && lineas.at(3).endsWith(QStringLiteral(" ms")))
            << lineas.at(3).toStdString();
        EXPECT_TRUE(lineas.at(4).endsWith(QStringLiteral("no detect0 internet pero me lanzo"))) << lineas.at(4).toStdString();
        if (!c.resuelve) {
            // A name with no address must give exactly 0 ms, while a refused connection may show
            // any figure.
            EXPECT_TRUE(lineas.at(3).endsWith(QStringLiteral("Time : 0 ms"))) << lineas.at(3).toStdString();
            EXPECT_LT(log.indexOf(QStringLiteral("Fallo resolviendo nombre")), log.indexOf(QStringLiteral("Address to Ping")));
        }
    }
}

TEST(CompruebaInternet, StatusTextsByTheirNumbers)
{
    // 11005 and -1 are also the statuses the failed checks above expect in the log, so a text
    // changed here has to change there too.
    const std::pair<int, const char *> casos[] = {
        {0, "Success!"},
        {11001, "Buffer Too Small"},
        {11002, "Destination Net Unreachable"},
        {11003, "Destination Host Unreachable"},
        {11005, "Destination Port Unreachable"},
        {11010, "Request Timed Out"},
        {11013, "TimeToLive Expired Transit"},
        {11014, "TimeToLive Expired Reassembly"},
        {11018, "Bad Destination"},
        {11019, "Unknown Response"},
        {11032, "Negotiating IPSEC"},
        {11050, "General Failure"},
        {-1, "Unknown Response"},
    };
    for (const auto &[estado, texto] : casos)
        EXPECT_EQ(DameTextoEstadoIcmp(estado), QString::fromLatin1(texto)) << estado;
}

TEST(CompruebaInternet, ANameResolvesTrimmedToFourPlainNumbers)
{
    test::TestApp t;
    // "localhost" may also stand for an IPv6 address on the machine; the answer has to be the IPv4
    // one.
    for (const char *nombre : {"127.0.0.1", "  127.0.0.1 ", "localhost", " localhost  "})
        EXPECT_EQ(DameIpDeNombre(t.app(), QString::fromLatin1(nombre)), QStringLiteral("127.0.0.1")) << nombre;
    // Must come before the empty name below, which writes this very line to the same log.
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("Fallo resolviendo nombre")));
    EXPECT_TRUE(DameIpDeNombre(t.app(), QString()).isEmpty());
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Fallo resolviendo nombre")));
}

} // namespace
} // namespace tpv
