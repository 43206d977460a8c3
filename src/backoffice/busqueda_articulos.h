#pragma once

#include "platform/recordset.h"

#include <QList>
#include <QString>

namespace tpv {

class App;

// Most articles one search lists.
inline constexpr int kMaximoArticulosBuscados = 200;

// The articles of MaestroArticulos that the article search offers for a
// text: those whose code, description or touch text contains it, whose
// barcode (any of the six) is it, or whose family's code is it or whose
// family's description contains it; letter case does not matter. An empty
// text lists every article. Columns Codigo, Descripcion, CodigoFamilia and
// PVP1, by description then code, at most kMaximoArticulosBuscados rows.
// The text is bound as a value. Throws db::DbError.
db::Recordset BuscaArticulos(App &app, const QString &texto);

// One article of a search, as the search screen lists it.
struct ArticuloBuscado {
    QString Codigo;
    QString Descripcion;
    double PVP1 = 0;
};
// BuscaArticulos as values, in its order. Throws db::DbError.
QList<ArticuloBuscado> ArticulosBuscados(App &app, const QString &texto);

} // namespace tpv
