#pragma once

#include <QString>

class QWidget;

namespace tpv {

class App;

// How the article search completes the special article types a back-office
// caller chooses (the screens that do it lie above the search's layer).
// A service (core/servicios.h) the sales layer registers at start-up.
class AccionesBusquedaArticulos
{
public:
    virtual ~AccionesBusquedaArticulos() = default;
    // Liquors ("L", "Z") and combinations ("V", "T"): the combination
    // picker for the article; the first code chosen in it, "" when it was
    // left.
    virtual QString CompletaCombinado(App &, QWidget *parent, const QString &codigo, const QString &descripcion,
                                      const QString &tipo) = 0;
    // A set menu ("M"): the set-menu screen when the menu has dishes; false
    // when the operator left it (a menu without dishes opens nothing: true).
    virtual bool AbreMenu(App &, QWidget *parent, const QString &codigo) = 0;
    // Empties the dishes chosen for set menus and fast-food articles before
    // a set menu is completed (a failure is logged and does not stop it).
    virtual void BorrarGridMenusFastFood(App &) = 0;
    // Fast food ("F"): the builder at that tariff, with the base price of
    // the tariff ("" for a tariff outside 1 to 10); false when it was left.
    virtual bool AbreFastFood(App &, QWidget *parent, const QString &codigo, short tarifa, const QString &pvpBasico) = 0;
    // In shop mode a choice made for the sales screen is added to the sale
    // at once, as a press of the article's button (the code comes back
    // trimmed): true when the sale took it.
    virtual bool PasameElcodigoARticulo(App &, QString &codigo) = 0;
};

} // namespace tpv
