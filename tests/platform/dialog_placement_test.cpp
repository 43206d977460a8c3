// Where a dialog opens: centred on its owner, kept inside the screen.
#include "platform/dialog_placement.h"

#include <gtest/gtest.h>

namespace tpv::platform {
namespace {

struct CasoColocacion {
    const char *caso;
    QRect owner;
    QSize size;
    QPoint esperado;
};

class DialogPlacement : public ::testing::TestWithParam<CasoColocacion>
{
};

TEST_P(DialogPlacement, CentredOnTheOwnerAndInsideTheScreen)
{
    const QRect pantalla(0, 0, 1920, 1080);
    EXPECT_EQ(dialogPlacement(GetParam().owner, GetParam().size, pantalla), GetParam().esperado) << GetParam().caso;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DialogPlacement,
    ::testing::Values(
        // A sales screen of 1024x768 in the corner of a larger display: the
        // payment screen opens over it, not past its right edge.
        CasoColocacion{"sobre su dueño", QRect(0, 0, 1024, 768), QSize(800, 600), QPoint(111, 83)},
        CasoColocacion{"sin dueño, en la pantalla", QRect(), QSize(800, 600), QPoint(559, 239)},
        // An owner near the edge: moved back inside the screen.
        CasoColocacion{"dueño en el borde derecho", QRect(1700, 900, 200, 150), QSize(800, 600), QPoint(1120, 480)},
        CasoColocacion{"dueño en el borde izquierdo", QRect(-50, -20, 100, 100), QSize(400, 300), QPoint(0, 0)},
        // Larger than the screen: from its top left.
        CasoColocacion{"mayor que la pantalla", QRect(0, 0, 1920, 1080), QSize(2000, 1200), QPoint(0, 0)}));

} // namespace
} // namespace tpv::platform
