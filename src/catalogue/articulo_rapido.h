#pragma once

#include <QString>

namespace tpv {

class App;

// What the quick creation of an article stores.
struct ArticuloRapido {
    QString Codigo;
    QString CodigoFamilia;
    QString Descripcion;
    double Pvp = 0;      // every tariff's price
    double Iva = 0;      // sale VAT rate
};

// Stores the article in MaestroArticulos as a plain sellable article (type
// "N", no preparation place, created today, the description also as touch
// text in capitals) and reloads the in-memory articles, so the code lookup
// finds it at once. Throws db::DbError, also when the code is taken.
void CreaArticuloRapido(App &app, const ArticuloRapido &articulo);

} // namespace tpv
