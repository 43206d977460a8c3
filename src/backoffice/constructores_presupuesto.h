#pragma once

#include "core/matriz_lineas.h"
#include "core/totales_documento.h"
#include "ui/declaraciones_pantalla.h"

#include <QString>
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
// runs them for an article of those kinds: a service (core/servicios.h)
// the sales layer registers at start-up (the builders belong to the
// catalogue and the sales screen runs them). Each answers what was chosen
// (the dishes by course, or the components in (1, j)), nothing when the
// builder was left without a choice, or no lines when it cannot run (no
// sales screen): the article then goes in as a plain line.
class ConstructoresPresupuesto
{
public:
    virtual ~ConstructoresPresupuesto() = default;
    virtual std::optional<MatrizLineas> EligePlatosMenu(App &, QWidget *parent, const ArticuloPresupuesto &) = 0;
    virtual std::optional<MatrizLineas> ConstruyeFastFood(App &, QWidget *parent, const ArticuloPresupuesto &) = 0;
};

} // namespace tpv
