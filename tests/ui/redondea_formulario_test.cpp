#include "ui/redondea_formulario.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(RedondeaFormulario, CutsTheCornersAndKeepsTheRest)
{
    QWidget ventana;
    ventana.resize(200, 100);
    tpv::RedondeaFormulario(ventana, 25);
    const QRegion mascara = ventana.mask();
    for (const QPoint esquina : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 99), QPoint(199, 99)})
        EXPECT_FALSE(mascara.contains(esquina)) << esquina.x() << "," << esquina.y();
    for (const QPoint dentro : {QPoint(100, 50), QPoint(100, 1), QPoint(1, 50), QPoint(12, 12), QPoint(187, 87)})
        EXPECT_TRUE(mascara.contains(dentro)) << dentro.x() << "," << dentro.y();
}

TEST(RedondeaFormulario, ZeroCornerKeepsTheWholeWindow)
{
    QWidget ventana;
    ventana.resize(80, 40);
    tpv::RedondeaFormulario(ventana, 0);
    EXPECT_TRUE(ventana.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(ventana.mask().contains(QPoint(79, 39)));
}

} // namespace
