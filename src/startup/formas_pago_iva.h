#pragma once

#include <QList>
#include <QString>

namespace tpv {

class App;

// A payment method as the payment screen and the printers see it.
struct FormaPagoLista {
    QString Codigo;
    QString Descripcion;       // "Sin definir" when the row has none
    QString TipoImpresion;     // "N" when the row has no description
    bool Oculta = false;       // Orden 100 or more: left out of the payment screen
};

// A VAT rate; the document printers add their per-document figures later.
struct TipoIvaLista {
    double CodigoIva = 0;      // rate in percent, also the key
    QString Descripcion;
    double CodigoRecargo = 0;  // equivalence surcharge rate in percent
};

// Payment methods and VAT rates loaded at start-up. Both lists start at
// index 1; index 0 is always an empty record. Reached through
// app.state<CatalogoCobros>().
struct CatalogoCobros {
    QList<FormaPagoLista> ListaFormasPago{FormaPagoLista{}};
    QList<TipoIvaLista> ListaTiposIva{TipoIvaLista{}};
};

// Makes sure of the order methods "PED" and "PON", then rebuilds
// ListaFormasPago from FormasPago by Orden and description. A method
// without a description is reported to the operator and listed as
// "Sin definir". Throws db::DbError on a query error or a row without print
// type; the methods read before it stay, the rest of the list is empty.
void CargaFormasCobro(App &app);

// Adds TiposIva.CodigoRecargo with the usual surcharge rates when missing,
// then rebuilds ListaTiposIva by rate. An empty table gets the rate 10
// "IVA RESTAURACION". Throws db::DbError on a query error.
void CargaTiposIva(App &app);

} // namespace tpv
