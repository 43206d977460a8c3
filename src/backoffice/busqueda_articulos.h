#pragma once

#include "platform/recordset.h"

#include <QList>
#include <QString>

#include <array>

namespace tpv {

class App;

// Most articles one search lists.
inline constexpr int kMaximoArticulosBuscados = 200;

// The articles of MaestroArticulos that the article search offers for a
// text: those whose code, description or touch text contains it, whose
// barcode (any of the six) is it, or whose family's code is it or whose
// family's description contains it; letter case does not matter. An empty
// text lists every article. Columns Codigo, Descripcion, CodigoFamilia and
// PVP1 to PVP10, IvaCompra, IVAarticulo, TipoArticulo, Stock and Familia
// (the family's description), by description
// then code, at most kMaximoArticulosBuscados rows. Articles of types C and
// X are never listed; soloCompras lists only articles bought from
// suppliers (EsCompra); a family code lists only that family's articles;
// soloNombre matches the text against the description only;
// soloVendibles keeps, for an empty text, the articles for sale (Vendible).
// The text is bound as a value and its "%" and "_" are matched as
// themselves. Throws db::DbError.
db::Recordset BuscaArticulos(App &app, const QString &texto, bool soloCompras = false, const QString &familia = QString(),
                             bool soloNombre = false, bool soloVendibles = false);

// One article of a search, as the search screen lists it.
struct ArticuloBuscado {
    QString Codigo;
    QString Descripcion;
    double PVP1 = 0;
    QString CodigoFamilia;
    double IvaCompra = 0;
    double IvaArticulo = 0;
    std::array<double, 10> Pvp{};
    QString TipoArticulo;
    double Stock = 0;
    QString Familia;  // the family's description
};
// BuscaArticulos as values, in its order. Throws db::DbError.
QList<ArticuloBuscado> ArticulosBuscados(App &app, const QString &texto, bool soloCompras = false,
                                         const QString &familia = QString(), bool soloNombre = false,
                                         bool soloVendibles = false);

// The articles the article search lists for a text typed in its search
// box, taken as typed (neither trimmed nor changed in case; its "%" and "_"
// match themselves): never of type C or X; whose description contains the
// text or, in a shop (`tienda`), whose code or any of the six barcodes is
// the text; in a restaurant, whose code or first barcode is the text or
// whose first barcode reads as the number the text is, unless it searches
// by name (`porNombre`: the description only, in the database's order).
// Otherwise by description. At most kMaximoArticulosBuscados rows. Throws
// db::DbError.
QList<ArticuloBuscado> ArticulosTecleados(App &app, const QString &texto, bool tienda, bool porNombre);

} // namespace tpv
