#pragma once

#include "state/estado_curso_actual.h"

#include <QList>
#include <array>
#include <optional>
#include <QString>

namespace tpv {

class App;

// What the back office composes a set menu from, read from and written to
// the main database (Menus, LineasMenus, TiposPlatos, MaestroArticulos).

// A menu article (type "M"): its code and its list text, the description
// and, in brackets, the button text. In article order, then description.
struct MenuComponible {
    QString Codigo;
    QString Texto;
};
QList<MenuComponible> CargaMenus(App &app);

// Every course type, by code.
QList<TipoPlato> CargaTiposPlatos(App &app);

// One dish of a menu: its course (code, description, colour), its article
// (code, description, family) and whether the article is out of sale.
struct PlatoComposicion {
    QString Curso;
    QString DescripcionCurso;
    QString ColorCurso;
    QString CodigoArticulo;
    QString Descripcion;
    QString CodigoFamilia;
    bool Oculto = false;
};

// The dishes of the menu by course code, then the article's own order (or,
// with `soloPorCurso`, by course code alone, in the order they were stored);
// a dish whose article or course no longer exists is left out.
QList<PlatoComposicion> CargaComponentesMenu(App &app, const QString &menu, bool soloPorCurso = false);

// The article is out of sale: not sellable (or unknown), or it cannot be read.
bool EstaOculto(App &app, const QString &codigo);

// Stores the composition: the menu row and one dish row per dish (article
// and course), replacing what the menu had, in one transaction. Database
// errors reach the caller with nothing changed.
void GrabaMenu(App &app, const QString &menu, const QList<PlatoComposicion> &platos);

// The article's description; empty when there is no such article.
QString DescripcionArticulo(App &app, const QString &codigo);

// Takes the article out of sale or puts it back, at once.
void CambiaVisibilidad(App &app, const QString &codigo, bool ocultar);

// What the card of a menu prints of its article: the description, the ten
// price texts and whether its dishes carry supplements (StockMax not 0; a
// null StockMax carries none). Nothing when there is no such article.
struct ArticuloCartaMenu {
    QString Descripcion;
    std::array<QString, 10> Pvp;
    bool Suplementos = false;
};
std::optional<ArticuloCartaMenu> LeeArticuloCartaMenu(App &app, const QString &codigo);

} // namespace tpv
