#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tpv {

class App;

// The whole customer list (temporary customers included, the sundry
// customer "9999-999" left out) in the order of a sort entry of the customer
// screens: 0 name, 1 phone, 2 town, 3 card code, 4 tax number; any other
// value leaves the engine's order. Each row holds the cells of the grid
// columns 1 to 11 (tax number, name, address "." town, phone, discount, card
// code, internal code, points, notes, balance, "SI"/"NO" surcharge). Throws
// db::DbError.
QList<QStringList> ListaClientesCompleta(App &app, int orden);

// The customer picker's list, rows as ListaClientesCompleta's: every
// customer but the sundry one and the temporary ones (fax "TEMPORAL");
// with a text, those whose phone, name, trade name, address, town or tax
// number hold it or whose card code is it. Throws db::DbError.
QList<QStringList> ListaClientesElegibles(App &app, const QString &texto, int orden);

} // namespace tpv
