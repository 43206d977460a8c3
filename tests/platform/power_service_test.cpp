#include "platform/power_service.h"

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

} // namespace
} // namespace tpv::platform
