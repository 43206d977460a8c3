#pragma once

#include "core/matriz_lineas.h"

#include <QString>
#include <QStringList>

namespace tpv {

// What the code lookups hand to the builder screens and what these hand
// back. Reached through app.state<ResultadosConstructores>(). The dishes
// chosen for a set menu are ComponentesMenu::PlatosMenuElegidos.
struct ResultadosConstructores {
    // Kind letter of the combination picker FrmCombinado ("T", "V", "Z",
    // "A" or "L").
    QString TipoCombinado;
    // Component codes chosen in the picker, entries 1 on (entry 0 unused);
    // an unchosen entry is empty.
    QStringList CodigosElegidos{QString()};
    // Options chosen in the fast-food builder FrmFastFood, in (1, j) from
    // j = 1: code, quantity (below 0 for a removed ingredient) and amount
    // (Precio); an empty code ends the list.
    MatrizLineas LineasFastFood;
    // The dish grid behind the set-menu builders.
    MatrizLineas GridPlatosMenu;
};

} // namespace tpv
