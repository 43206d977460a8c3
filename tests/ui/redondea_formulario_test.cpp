/*
 * Checks rounded window masks by asking which points they contain: those at the corners must be
 * out, those along the edges in, and the bounding rectangle must still be the whole window.
 * RedondeaForm and RedondeaFormulario put the mask on a widget and must renew it when the widget
 * is resized, while RegionRedondeada gives the region for a size alone.
 */
#include "ui/redondea_formulario.h"

#include <QRegion>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(RedondeaForm, CutsTheCornersAlongCirclesAndKeepsTheEdgesStraight)
{
    QWidget ventana;
    ventana.resize(200, 100);
    tpv::RedondeaForm(ventana, false);
    const QRegion mascara = ventana.mask();
    for (const QPoint fuera : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 99), QPoint(199, 99), QPoint(2, 2), QPoint(197, 97)})
        EXPECT_FALSE(mascara.contains(fuera)) << fuera.x() << "," << fuera.y();
    // (12, 0) and (0, 12) show that 25 is the circle's diameter: with a radius of 25, centred on
    // (25, 25), (12, 0) would be about 28 away and cut off.
    for (const QPoint dentro : {QPoint(100, 50), QPoint(100, 0), QPoint(0, 50), QPoint(199, 50), QPoint(100, 99),
                                QPoint(12, 12), QPoint(187, 87), QPoint(12, 0), QPoint(0, 12)})
        EXPECT_TRUE(mascara.contains(dentro)) << dentro.x() << "," << dentro.y();
    EXPECT_EQ(mascara.boundingRect(), QRect(0, 0, 200, 100));
}

TEST(RedondeaForm, FollowsTheWindowWhenItIsResized)
{
    QWidget ventana;
    ventana.resize(200, 100);
    tpv::RedondeaForm(ventana, false);
    tpv::RedondeaForm(ventana, false);  // a second call keeps one follower
    // Qt holds back the resize event of a hidden widget until it is shown, so the window is shown
    // before its size changes.
    ventana.show();
    ventana.resize(400, 300);
    EXPECT_EQ(ventana.mask().boundingRect(), QRect(0, 0, 400, 300));
    // x = 399 lies beyond the first width of 200, so a mask left from the old size would not
    // contain it.
    EXPECT_TRUE(ventana.mask().contains(QPoint(399, 150)));
    EXPECT_FALSE(ventana.mask().contains(QPoint(399, 299)));
    EXPECT_EQ(ventana.findChildren<QObject *>(QStringLiteral("RedondeaForm")).size(), 1);
}

TEST(RedondeaForm, InTwipsTheRegionIsBuiltOnTheSizeInPixels)
{
    QWidget ventana;
    ventana.resize(6000, 3000);
    tpv::RedondeaForm(ventana, true);
    // At 15 twips to the pixel, 6000 by 3000 becomes 400 by 200.
    EXPECT_EQ(ventana.mask().boundingRect(), QRect(0, 0, 400, 200));
    EXPECT_TRUE(tpv::RegionRedondeada(QSize(0, 10)).isEmpty());
}

TEST(RedondeaFormulario, CutsTheCornersByTheCornerSizeGiven)
{
    struct Caso {
        int esquina;
        QPoint fuera;   // outside the region
        QPoint dentro;  // inside the region
    };
    // A 60-pixel corner cuts deeper than the 25 of the frames; a corner
    // wider than the window is cut to the window; 0 leaves the rectangle.
    const Caso casos[] = {
        {25, QPoint(2, 2), QPoint(12, 12)},
        {60, QPoint(6, 6), QPoint(30, 30)},
        {500, QPoint(199, 0), QPoint(100, 0)},
        {0, QPoint(-1, 0), QPoint(0, 0)},
    };
    for (const Caso &c : casos) {
        QWidget ventana;
        ventana.resize(200, 100);
        tpv::RedondeaFormulario(ventana, c.esquina);
        EXPECT_FALSE(ventana.mask().contains(c.fuera)) << c.esquina;
        EXPECT_TRUE(ventana.mask().contains(c.dentro)) << c.esquina;
        EXPECT_EQ(ventana.mask().boundingRect(), QRect(0, 0, 200, 100)) << c.esquina;
    }
    // For 60 the circle is centred on (30, 30) with radius 30, and (6, 6) is about 34 away; for 25
    // it is about 9 from (12.5, 12.5), within 12.5.
    EXPECT_FALSE(tpv::RegionRedondeada(QSize(200, 100), 60).contains(QPoint(6, 6)));
    EXPECT_TRUE(tpv::RegionRedondeada(QSize(200, 100), 25).contains(QPoint(6, 6)));
}

TEST(RedondeaFormulario, KeepsItsCornerSizeWhenTheWindowIsResized)
{
    QWidget ventana;
    ventana.resize(200, 100);
    tpv::RedondeaFormulario(ventana, 60);
    ventana.show();
    ventana.resize(400, 300);
    EXPECT_EQ(ventana.mask().boundingRect(), QRect(0, 0, 400, 300));
    // This is (6, 6) mirrored into the new bottom right corner, a point a 25-pixel corner would
    // keep, so the 60 has survived the resize.
    EXPECT_FALSE(ventana.mask().contains(QPoint(394, 294)));
    EXPECT_TRUE(ventana.mask().contains(QPoint(370, 270)));
}

} // namespace
