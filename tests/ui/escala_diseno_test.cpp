// A frame laid out in design pixels and scaled once into real geometry and
// letters: what the layout code places and reads stays in design pixels, a
// geometry set directly is taken as a design one, and scaling again never
// compounds.
#include "ui/escala_diseno.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace tpv::ui;

TEST(EscalaDiseno, ControlsTakeTheirDesignRectanglesTimesTheScale)
{
    QWidget marco;
    marco.setGeometry(0, 0, 1360, 765);
    auto *tecla = new QPushButton(&marco);
    tecla->setGeometry(345, 576, 88, 88);
    auto *panel = new QWidget(&marco);  // a plain frame is gone into
    panel->setGeometry(812, 5, 540, 565);
    auto *dentro = new QLabel(panel);
    dentro->setGeometry(0, 0, 108, 85);
    QFont letra = tecla->font();
    letra.setPointSize(20);
    tecla->setFont(letra);

    struct Caso {
        double x, y;
        QRect tecla, dentro;
    };
    // 1024x768, 1920x1080, then the design again: never compounded.
    const Caso casos[] = {{1024.0 / 1360, 768.0 / 765, {260, 578, 66, 89}, {0, 0, 81, 85}},
                          {1920.0 / 1360, 1080.0 / 765, {487, 813, 124, 124}, {0, 0, 152, 120}},
                          {1.0, 1.0, {345, 576, 88, 88}, {0, 0, 108, 85}}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.x);
        EscalaDiseno(marco, c.x, c.y);
        EXPECT_EQ(tecla->geometry(), c.tecla);
        EXPECT_EQ(dentro->geometry(), c.dentro);
        EXPECT_EQ(RectDiseno(*tecla), QRect(345, 576, 88, 88));
        EXPECT_EQ(LetraDiseno(*tecla).pointSizeF(), 20);
        // Smaller letters never grow past the design's share; larger ones follow the scale.
        if (c.x < 1)
            EXPECT_LT(tecla->font().pointSizeF(), 20 * c.x);
        else
            EXPECT_DOUBLE_EQ(tecla->font().pointSizeF(), 20 * std::min(c.x, c.y));
    }

    // Placed and moved in design pixels while scaled.
    EscalaDiseno(marco, 0.5, 0.5);
    MueveDiseno(*tecla, 100, 200);
    EXPECT_EQ(tecla->geometry(), QRect(50, 100, 44, 44));
    EXPECT_EQ(RectDiseno(*tecla), QRect(100, 200, 88, 88));
    // A geometry set directly is a design one at the next scale.
    tecla->setGeometry(10, 10, 20, 20);
    EXPECT_EQ(RectDiseno(*tecla), QRect(10, 10, 20, 20));
    EscalaDiseno(marco, 0.5, 0.5);
    EXPECT_EQ(tecla->geometry(), QRect(5, 5, 10, 10));
}

} // namespace
