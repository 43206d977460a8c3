#pragma once

#include "platform/recordset.h"

#include <QString>

namespace tpv {

class App;

// Read-only queries on MaestroArticulos. They read the table on Connection1,
// not the in-memory cache, so they see articles changed since its last
// reload. Codes are bound as parameters; the database compares them without
// regard to letter case.

// Sale VAT rate of the article; the sale's IvaDefecto when the article is
// missing, its rate is null or the query fails.
double DameIvaArticulo(App &app, const QString &codigo);
// Loyalty points of the article (0 when missing or null). Throws on failure.
double DameValorPuntosArticulo(App &app, const QString &codigo);
// Price of tariff 1 (0 when the article is missing). Throws on failure.
double DamePvp1Articulo(App &app, const QString &codigo);
// The article's warehouse code that names no warehouse: "NINGUNO", in that
// case exactly ("ninguno" is a warehouse code like any other). The Z
// closing's stock discount reads it as the warehouse lookup does.
bool EsAlmacenNinguno(const QString &almacen);
// Warehouse of the article; empty for "NINGUNO", null, a missing article or a failure.
QString DameAlmacenArticulo(App &app, const QString &codigo);
// An article whose StockMax holds this value is sold by weight: 1 marks it;
// 0, any other value and none (read as 0) are sold by the unit. Every path
// that weighs an article asks this.
bool VendidoAlPeso(double stockMax);
// The article has a maximum stock (stockmax not 0). Throws on failure.
bool TieneStockMaximo(App &app, const QString &codigo);
// Text printed for the article on kitchen and remote-printer slips; failures
// are written to the day log and give what was found so far, except a lost
// link, which reaches the caller (the slip is not printed without it).
QString Devuelvetactil(App &app, const QString &codigo);
// The article is managed by lots (a type "L" article counts in shop mode). Throws on failure.
bool ArticuloTieneLotes(App &app, const QString &codigo);
// Sets HayArticulosConLotes; false on any failure.
void DameArticulosConLotes(App &app);
// Sets HayArticulosConLotes from the article cache's rows, as
// DameArticulosConLotes would from the table they were read from.
void ArticulosConLotesDeLaCache(App &app);

// Sellable articles of the family with a type letter other than "C" (an
// article without one is left out too), by panel order, touch text, description.
db::Recordset DameArticulosFamilia(App &app, const QString &familia);
// The same rows by panel order, then description.
db::Recordset DameArticulosFamiliaPorDescripcion(App &app, const QString &familia);
// Sellable articles of the type letter, by panel order, then description.
// (The named command "ArticuloSegunTipo"(TipoArticulo) gives every article
// of the type letter, sellable or not, in the same order.)
db::Recordset DameArticulosTipo(App &app, const QString &tipo);
// The article with that code (sellable or not) and the sellable articles with that barcode.
db::Recordset DameArticuloPorCodigoOBarras(App &app, const QString &codigo, const QString &codigoBarras);

// SQL condition limiting the quick-products panel to the time slots that hold
// the current time and to the open table's place (or "T"); empty when no slot
// holds it. Values are written as quoted literals, quotes doubled.
QString DameFiltroArticulosTarifa(App &app);

} // namespace tpv
