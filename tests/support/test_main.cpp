// The one main() of every test program: the program's application object
// on the offscreen platform (screens can be built and shown), then
// GoogleTest. No till is attached to it unless a test attaches one, so an
// escaping exception fails a test as it always did.
#include "test_database.h"

#include "ui/aplicacion_tpv.h"

#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleMock(&argc, argv);
    tpv::AplicacionTpv app(argc, argv);
    const int rc = RUN_ALL_TESTS();
    tpv::test::dropProgramDatabases();
    return rc;
}
