#pragma once

class QWidget;

namespace tpv::ui {

// Shows a main window over the whole available area of the screen it opens
// on, also where no window manager answers the request to maximise.
void showFilling(QWidget &window);

// Sets the font of every widget under `root` to `factor` times the point
// size it had the first time it was scaled, so that calls never compound.
void scaleFonts(QWidget &root, double factor);

} // namespace tpv::ui
