#pragma once

#include "core/totales_documento.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace tpv {

class App;

// One cell of the size-and-colour grid: the variant of a row member and a
// column member, whose code is the master's code followed by both codes.
struct CeldaTallaColor {
    QString CodigoFila;
    QString CodigoColumna;
    QString DescripcionFila;
    QString DescripcionColumna;
    Centimos PrecioVariante = 0;  // under the tariff asked for; 0 for none of "1" to "10"
    bool ExisteVariante = false;
    double UnidadesVariante = 0;
    double StockVariante = 0;  // stored stock less what the open period sold
};

// Rows 1..R and columns 1..C; row 0 and column 0 of each row stay unused.
using MatrizTallas = QList<QList<CeldaTallaColor>>;

// The master article's two variant groups (rows, columns) from its recipe
// row; none when it has no recipe row or a group is not given.
std::optional<std::pair<QString, QString>> DameGruposTallaColor(App &app, const QString &codigo);
// The members (code, description) of an extras group that are articles, by
// the group's order, then the article's order and description.
QList<std::pair<QString, QString>> DameMiembrosGrupoTalla(App &app, const QString &grupo);
// The grid of the two member lists for the master article. Throws
// db::DbError.
MatrizTallas CargaMatrizTallas(App &app, const QString &codigo, const QString &tarifa,
                               const QList<std::pair<QString, QString>> &filas,
                               const QList<std::pair<QString, QString>> &columnas);

} // namespace tpv
