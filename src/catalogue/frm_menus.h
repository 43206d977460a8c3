#pragma once

#include "catalogue/dialogo_constructor.h"

namespace tpv {

// The set-menu builder. The caller sets TarifaActual (the tariff whose
// prices apply), PlatosPendientes (false for a new menu), TextoMensaje
// (how many menus), ModoDialogo (the menu's description) and ValorDevuelto
// (the menu's code); the chosen dishes are left in
// ComponentesMenu::PlatosMenuElegidos by course, (i, j) from j = 1, each
// course ended by an empty code. A new menu starts with no dish chosen.
//
// The builder offers its frame only, without the dish grid.
class FrmMenus : public DialogoConstructor
{
    Q_OBJECT

public:
    explicit FrmMenus(App &app, QWidget *parent = nullptr);

    QString TarifaActual = QStringLiteral("1");
    bool PlatosPendientes = false;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace tpv
