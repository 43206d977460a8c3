#pragma once

#include <QString>

namespace tpv {

class App;

// Sets the kitchen flag of the table's stored lines (server: table mesas;
// desktop: the table's own line table): of every line when `linea` is
// empty, else of the lines given (numbers joined by "#"). Database errors
// reach the caller.
void MarcaCocinaLineas(App &app, const QString &mesa, bool cocina, const QString &linea);

// Sets the printed flag of the table's stored lines the same way: of every
// line when `linea` is empty, else of the lines given (numbers joined by
// "#"). Database errors reach the caller.
void MarcaImpresoLineas(App &app, const QString &mesa, bool impreso, const QString &linea);

// Sets the operator of every stored line of the table when `linea` is
// empty (whoever entered them), else of that one line. Database errors,
// and a line number that is not a whole number, reach the caller.
void CambiaOperadorLineas(App &app, const QString &mesa, const QString &operador, const QString &linea);

} // namespace tpv
