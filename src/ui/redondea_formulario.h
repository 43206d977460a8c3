#pragma once

class QWidget;

namespace tpv {

// Gives the window rounded corners: a rounded-rectangle mask over its
// current inner size, whose corner ellipse is `tamano` pixels wide and high.
// Call it once the window has its size (when it loads).
void RedondeaFormulario(QWidget &ventana, int tamano);

} // namespace tpv
