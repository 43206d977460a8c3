// The one main() of every test program: a QApplication on the offscreen
// platform (screens can be built and shown), then GoogleTest.
#include "test_database.h"

#include <QApplication>
#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleMock(&argc, argv);
    QApplication app(argc, argv);
    const int rc = RUN_ALL_TESTS();
    tpv::test::dropProgramDatabases();
    return rc;
}
