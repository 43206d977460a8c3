#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tpv {

class App;

// How the article search completes the special article types a back-office
// caller chooses (the screens that do it lie above the search's layer).
// The sales screen installs them when it loads; left empty, the article is
// returned as the row showed it.
// Reached through app.state<AccionesBusquedaArticulos>().
struct AccionesBusquedaArticulos {
    // Liquors ("L", "Z") and combinations ("V", "T"): the combination
    // picker for the article; the first code chosen in it, "" when it was
    // left.
    std::function<QString(App &, QWidget *parent, const QString &codigo, const QString &descripcion,
                          const QString &tipo)>
        CompletaCombinado;
    // A set menu ("M"): the set-menu screen when the menu has dishes; false
    // when the operator left it (a menu without dishes opens nothing: true).
    std::function<bool(App &, QWidget *parent, const QString &codigo)> AbreMenu;
    // Empties the dishes chosen for set menus and fast-food articles before
    // a set menu is completed (a failure is logged and does not stop it).
    std::function<void(App &)> BorrarGridMenusFastFood;
    // Fast food ("F"): the builder at that tariff, with the base price of
    // the tariff ("" for a tariff outside 1 to 10); false when it was left.
    std::function<bool(App &, QWidget *parent, const QString &codigo, short tarifa, const QString &pvpBasico)>
        AbreFastFood;
    // In shop mode a choice made for the sales screen is added to the sale
    // at once, as a press of the article's button (the code comes back
    // trimmed).
    std::function<void(App &, QString &codigo)> PasameElcodigoARticulo;
};

} // namespace tpv
