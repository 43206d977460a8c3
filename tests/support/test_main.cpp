// The one main() of every test program: the program's application object
// on the offscreen platform (screens can be built and shown), then
// GoogleTest. No till is attached to it unless a test attaches one, so an
// escaping exception fails a test as it always did.
#include "test_database.h"

#include "ui/aplicacion_tpv.h"

#include <gmock/gmock.h>

#include <string>

namespace {

// Keeps the cases of the engine named by TPV_MOTOR_PRUEBAS ("SQLite" or
// "PostgreSQL"): a case belongs to PostgreSQL when its parameter holds that
// engine; every other case runs on the desktop run. Unset, every case runs.
void filtraPorMotor()
{
    const QByteArray motor = qgetenv("TPV_MOTOR_PRUEBAS");
    if (motor.isEmpty())
        return;
    const bool servidor = motor == "PostgreSQL";
    const std::string servidorTexto = tpv::db::engineName(tpv::db::Engine::PostgreSQL);
    std::string fuera;
    const auto *unit = ::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit->total_test_suite_count(); ++i) {
        const auto *suite = unit->GetTestSuite(i);
        for (int j = 0; j < suite->total_test_count(); ++j) {
            const auto *info = suite->GetTestInfo(j);
            const char *param = info->value_param();
            const bool deServidor = param && std::string(param).find(servidorTexto) != std::string::npos;
            if (deServidor != servidor)
                fuera += std::string(":") + info->test_suite_name() + "." + info->name();
        }
    }
    if (fuera.empty())
        return;
    // The left-out cases join the negative part of the filter given.
    std::string filtro = GTEST_FLAG_GET(filter);
    if (filtro.find('-') == std::string::npos)
        filtro += "-" + fuera.substr(1);
    else
        filtro += fuera;
    GTEST_FLAG_SET(filter, filtro);
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen always; a run may give the platform its display
    // ("offscreen:configfile=...").
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleMock(&argc, argv);
    filtraPorMotor();
    tpv::AplicacionTpv app(argc, argv);
    const int rc = RUN_ALL_TESTS();
    tpv::test::dropProgramDatabases();
    return rc;
}
