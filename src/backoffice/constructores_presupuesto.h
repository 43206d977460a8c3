#pragma once

#include "core/matriz_lineas.h"
#include "core/totales_documento.h"
#include "ui/declaraciones_pantalla.h"

#include <QString>
#include <functional>
#include <optional>

namespace tpv {

// The article a builder is run for from the budget editor.
struct ArticuloPresupuesto {
    QString codigo;
    QString descripcion;
    double cantidad = 1;   // articles (menus) on the budget line
    Centimos precio = 0;   // unit price at the budget's tariff
    int tarifa = 1;        // 1..10
};

// The set-menu dish choice and the fast-food builder, as the budget editor
// runs them for an article of those kinds: the sales layer installs them
// when its screen loads (the builders belong to the catalogue). Each
// answers what was chosen (the dishes by course, or the components in
// (1, j)), or nothing when the builder was left without a choice. Left
// empty, such an article goes in as a plain line.
// Reached through app.state<ConstructoresPresupuesto>().
struct ConstructoresPresupuesto {
    std::function<std::optional<MatrizLineas>(App &, QWidget *parent, const ArticuloPresupuesto &)> EligePlatosMenu;
    std::function<std::optional<MatrizLineas>(App &, QWidget *parent, const ArticuloPresupuesto &)> ConstruyeFastFood;
};

} // namespace tpv
