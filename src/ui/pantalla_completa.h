#pragma once

class QWidget;

namespace tpv::ui {

// Shows a main window over the whole available area of the screen it opens
// on, also where no window manager answers the request to maximise.
void showFilling(QWidget &window);

} // namespace tpv::ui
