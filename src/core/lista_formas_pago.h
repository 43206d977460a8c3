#pragma once

#include "state/catalogo_cobros.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tpv {

class App;

// The payment methods as FormasPago holds them now, in their display order
// (orden, then descripcion), from index 1 (index 0 unused), as the start-up
// keeps them in CatalogoCobros::ListaFormasPago. A row without description
// reads "Sin definir" of print type "N", and its code is added to
// `sinDescripcion`; a row with a description and no code or no print type
// is an error (db::DbError).
QList<FormaPagoLista> LeeFormasPago(App &app, QStringList *sinDescripcion = nullptr);

} // namespace tpv
