#pragma once

#include "state/formato_factura.h"

namespace tpv {

// The set-menu sheet layout (layout 98), loaded once at start-up
// (CargaFormatoMenu). Without a dimension row for it nothing is loaded and
// Cargado stays false: the sheet cannot be drawn.
// Reached through app.state<FormatoMenu>().
struct FormatoMenu {
    bool Cargado = false;
    DisenoFormato DisenoCabeceraMenu;
    DisenoFormato DisenoDocumentoMenu;
    DisenoFormato DisenoPieMenu;
    double AltoCabeceraMenu = 0;  // cm: where the courses and dishes start
    double AltoCuerpoMenu = 0;
    double AltoPieMenu = 0;
};

// The layout number of the set-menu sheet.
inline constexpr int kNumeroFormatoMenu = 98;

} // namespace tpv
