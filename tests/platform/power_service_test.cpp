#include "platform/power_service.h"

#include <QDBusConnection>
#include <QMutex>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace tpv::platform {
namespace {

// Tests run on the offscreen platform: the real service must refuse every
// request without starting a command, so no test can ever power off.
TEST(SystemPowerService, RefusesEveryRequestOnTheOffscreenPlatform)
{
    QStringList lanzados;
    SystemPowerService servicio([&](const QString &programa, const QStringList &argumentos) {
        lanzados << programa + u' ' + argumentos.join(u' ');
        return true;
    });
    EXPECT_FALSE(servicio.powerOff(false));
    EXPECT_FALSE(servicio.powerOff(true));
    EXPECT_FALSE(servicio.restart(false));
    EXPECT_FALSE(servicio.logOff(false));
    EXPECT_TRUE(lanzados.isEmpty()) << lanzados.join(u'\n').toStdString();
}

// A session id from the environment is only used as loginctl's argument
// when it is a plain id; anything else falls back to the user.
TEST(SystemPowerService, LogOffTakesOnlyAPlainSessionId)
{
    EXPECT_EQ(SystemPowerService::logOffArguments(QStringLiteral("c2"), QStringLiteral("1000")),
              (QStringList{QStringLiteral("terminate-session"), QStringLiteral("c2")}));
    for (const char *raro : {"", "--all", "1 2", "a;b"})
        EXPECT_EQ(SystemPowerService::logOffArguments(QString::fromUtf8(raro), QStringLiteral("1000")),
                  (QStringList{QStringLiteral("terminate-user"), QStringLiteral("1000")}))
            << raro;
}

// A stand-in of the login manager on a private bus: it answers CanPowerOff
// and CanReboot with `respuesta` and notes the requests it gets. It lives
// in a thread of its own, so it answers while the caller waits.
class GestorSesionesFalso : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    QString respuesta = QStringLiteral("yes");

    QStringList peticiones()
    {
        QMutexLocker cierre(&m_cierre);
        return m_peticiones;
    }

public slots:
    QString CanPowerOff() { return anota(QStringLiteral("CanPowerOff")); }
    QString CanReboot() { return anota(QStringLiteral("CanReboot")); }
    void PowerOff(bool interactivo) { anota(QStringLiteral("PowerOff %1").arg(interactivo)); }
    void Reboot(bool interactivo) { anota(QStringLiteral("Reboot %1").arg(interactivo)); }

private:
    QString anota(const QString &que)
    {
        QMutexLocker cierre(&m_cierre);
        m_peticiones << que;
        return respuesta;
    }
    QMutex m_cierre;
    QStringList m_peticiones;
};

// A bus of this test's own (dbus-daemon on a private socket) with the
// stand-in registered under the login manager's name.
class BusPrivado
{
public:
    bool arranca(GestorSesionesFalso &gestor)
    {
        m_demonio.start(QStringLiteral("dbus-daemon"),
                        {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!m_demonio.waitForStarted(5000))
            return false;
        while (!m_demonio.canReadLine() && m_demonio.waitForReadyRead(5000)) {
        }
        direccion = QString::fromUtf8(m_demonio.readLine()).trimmed();
        if (direccion.isEmpty())
            return false;
        gestor.moveToThread(&m_hilo);
        m_hilo.start();
        QDBusConnection bus = QDBusConnection::connectToBus(direccion, QStringLiteral("gestor-falso"));
        return bus.isConnected() && bus.registerService(QStringLiteral("org.freedesktop.login1"))
               && bus.registerObject(QStringLiteral("/org/freedesktop/login1"), &gestor, QDBusConnection::ExportAllSlots);
    }
    ~BusPrivado()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("gestor-falso"));
        m_hilo.quit();
        m_hilo.wait();
        m_demonio.kill();
        m_demonio.waitForFinished(5000);
    }
    QString direccion;

private:
    QProcess m_demonio;
    QThread m_hilo;
};

// Powering off and restarting are asked of the login manager: only a
// "yes" to its question leads to the request, never an interactive one;
// "challenge" (a password would be asked), "no" and "na" are refusals.
TEST(SystemPowerService, AsksTheLoginManagerAndTakesOnlyItsYes)
{
    const struct {
        const char *respuesta;
        bool aceptado;
    } casos[] = {{"yes", true}, {"challenge", false}, {"no", false}, {"na", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.respuesta);
        GestorSesionesFalso gestor;
        gestor.respuesta = QString::fromLatin1(c.respuesta);
        BusPrivado bus;
        ASSERT_TRUE(bus.arranca(gestor)) << "dbus-daemon";
        QStringList lanzados;
        SystemPowerService servicio([&](const QString &programa, const QStringList &) {
            lanzados << programa;
            return true;
        }, bus.direccion);
        EXPECT_EQ(servicio.powerOff(false), c.aceptado);
        EXPECT_EQ(servicio.restart(true), c.aceptado);
        QStringList esperado{QStringLiteral("CanPowerOff")};
        if (c.aceptado)
            esperado << QStringLiteral("PowerOff 0");
        esperado << QStringLiteral("CanReboot");
        if (c.aceptado)
            esperado << QStringLiteral("Reboot 0");
        EXPECT_EQ(gestor.peticiones(), esperado);
        EXPECT_TRUE(lanzados.isEmpty()) << "no command is run";
    }
}

// A bus without the login manager refuses.
TEST(SystemPowerService, WithoutTheLoginManagerThePowerOffIsRefused)
{
    SystemPowerService servicio({}, QStringLiteral("unix:path=/nonexistent/bus"));
    EXPECT_FALSE(servicio.powerOff(false));
}

} // namespace
} // namespace tpv::platform

#include "power_service_test.moc"
