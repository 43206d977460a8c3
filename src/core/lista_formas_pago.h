#pragma once

#include "state/catalogo_cobros.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tpv {

class App;

// The payment methods as FormasPago holds them now, in their display order
// (orden, then descripcion), from index 1 (index 0 unused), as the start-up
// keeps them in CatalogoCobros::ListaFormasPago. `lista` is sized to the
// rows first and filled row by row. A row without description reads
// "Sin definir" of print type "N", and `sinDescripcion` (when given) gets
// its code as the row is read; a row with a description and no code or no
// print type is an error (db::DbError) that leaves the rows before it filled.
void LeeFormasPago(App &app, QList<FormaPagoLista> &lista,
                   const std::function<void(const QString &codigo)> &sinDescripcion = {});

// The same, into a list of its own.
QList<FormaPagoLista> LeeFormasPago(App &app);

} // namespace tpv
