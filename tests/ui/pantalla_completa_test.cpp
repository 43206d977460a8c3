// A main window shown filling opens over the whole available area of its
// screen, whatever size it was built with.
#include "ui/pantalla_completa.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace tpv::ui {
namespace {

TEST(PantallaCompleta, AWindowBuiltSmallFillsTheScreen)
{
    QWidget ventana;
    ventana.resize(1024, 768);
    ventana.move(0, 0);
    showFilling(ventana);
    const QRect disponible = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(ventana.geometry().size(), disponible.size());
    EXPECT_TRUE(ventana.isVisible());
}

} // namespace
} // namespace tpv::ui
