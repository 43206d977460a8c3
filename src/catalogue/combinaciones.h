#pragma once

#include "state/catalogo_listas.h"

#include <QList>
#include <QString>

#include <optional>

namespace tpv {

class App;

// The combinations of a base article: the articles of type "C" whose code
// begins with the prefix (a bound parameter). With the setting
// COMBI_VER_PVP "S" they are the priced ones of the start-up list, with
// their own pictures; otherwise those whose component (the last four
// characters of the code) is an article, with the component's picture
// ("" for "SINFOTO"), by the combination's family and the component's order.
QList<BotonCombinado> CargaArticulosCombinacion(App &app, const QString &prefijo);
// The articles of one type letter by order and description; Color is the
// article's colour and Foto its picture, "" for "SINFOTO".
QList<BotonCombinado> DameArticulosDeTipo(App &app, const QString &tipo);
// The sellable mixers (type "R") by order and description.
QList<BotonCombinado> DameRefrescosCombinado(App &app);
// The article of that code, or none.
std::optional<BotonCombinado> DameArticuloCombinado(App &app, const QString &codigo);

} // namespace tpv
