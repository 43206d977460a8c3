#pragma once

#include <QString>

#include <optional>

namespace tpv {

class App;

// The fields of one stored line of an open table that an update changes;
// a field left unset, or a text given empty, keeps its stored value.
struct CambiosLineaMesa {
    std::optional<double> Punitario;  // unit price
    std::optional<double> Cantidad;
    std::optional<double> Precio;     // line amount
    std::optional<QString> Descripcion;
    std::optional<QString> Grupo;     // course code
    std::optional<short> Calificador[5];  // qualifiers 1 to 5
    // What the caller read of the line, when its change depends on it: the
    // row is written only while it still holds that quantity and amount
    // (another till charging or changing the line meanwhile leaves it alone
    // and the update answers 0).
    std::optional<double> CantidadLeida;
    std::optional<double> PrecioLeido;
    // The description the caller read, when its new one is made from it
    // (the called count at its head): written only while the line holds it.
    std::optional<QString> DescripcionLeida;
};

// Updates the given fields of line `linea` of the open table `mesa` (the
// server's `mesas` by nmesa and nlinea, or the table's own desktop line
// table by nlinea) on Connection1, values bound; the amount is stored in
// whole cents, rounded as the totals round it. Answers how many rows
// changed (0: the line is gone). Nothing to change runs nothing and answers
// 0. Throws db::DbError on a database failure and for a table or line
// number that is not a number.
int ModificaLineaMesa(App &app, const QString &mesa, const QString &linea, const CambiosLineaMesa &cambios);
// The same fields, by the same rule, on every line of the table linked to
// the menu or combination line `referida` (referencialinea): the lines
// that follow their head line. Answers how many rows changed.
int ModificaLineasReferencia(App &app, const QString &mesa, const QString &referida, const CambiosLineaMesa &cambios);

} // namespace tpv
