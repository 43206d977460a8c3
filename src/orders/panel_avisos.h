#pragma once

#include "ui/declaraciones_pantalla.h"

class QDialog;

namespace tpv {

// The layout the notice windows share: the title "AVISOS" over the grid of
// notices `Traspaso`, and a side panel with the clock `Label2`, the keys
// that scroll the grid a row up and down, and "Salir" (`Command1`).
struct PanelAvisos {
    QTableWidget *Traspaso = nullptr;
    QLabel *Label2 = nullptr;
    ui::TouchButton *cmdArriba = nullptr;
    ui::TouchButton *cmdAbajo = nullptr;
    ui::TouchButton *Command1 = nullptr;
};

// Lays the window out with a grid of that many columns; the down key takes
// the object name given. The scroll keys are connected.
PanelAvisos MontaPanelAvisos(QDialog &ventana, int columnas, const char *nombreAbajo);

} // namespace tpv
