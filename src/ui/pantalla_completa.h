#pragma once

class QWidget;

namespace tpv::ui {

// Shows a main window over the whole available area of the screen it opens
// on, also where no window manager answers the request to maximise.
void showFilling(QWidget &window);

// Sizes a screen that works like the sales screen (a book, a plan) to the
// whole available area of the display, where a fixed size would leave it a
// small box on a large display or cut it on a small one.
void LlenaPantalla(QWidget &window);

// Sets the font of every widget under `root` to `factor` times the point
// size it had the first time it was scaled, so that calls never compound.
void scaleFonts(QWidget &root, double factor);

} // namespace tpv::ui
