#pragma once

#include "core/matriz_lineas.h"
#include "core/totales_documento.h"

#include <QList>
#include <QString>

#include <functional>

namespace tpv {

class App;

// One option or extra of a fast-food article.
struct ElementoFastFood {
    QString Codigo;
    QString DescripcionTactil;
    QString Descripcion;
    double Cantidad = 0;  // option: 1 taken off; extra: units added
    Centimos Precio = 0;  // one unit; an option's is minus its article's price
    QString Foto;
    QString Color;
    QString ColorTexto;
    Centimos ImporteCobrar = 0;
    bool PedirCantidad = false;
    short CantidadMaxima = 0;
    QString TipoArticulo;
    Centimos PrecioMitad = 0;  // a fast-food extra's price under the larger-half rule
};

// Element 0 is never used: element i is row i of its query.
using ListaFastFood = QList<ElementoFastFood>;

// What a fast-food article offers and what has been chosen of it, for the
// whole article (portion 0) and for each half (portions 1 and 2).
struct ConstructorFastFood {
    static constexpr int kBotones = 42;

    ListaFastFood OpcionesCompleta{ElementoFastFood()};
    ListaFastFood ExtrasCompleta{ElementoFastFood()};
    ListaFastFood OpcionesMitad1{ElementoFastFood()};
    ListaFastFood ExtrasMitad1{ElementoFastFood()};
    ListaFastFood OpcionesMitad2{ElementoFastFood()};
    ListaFastFood ExtrasMitad2{ElementoFastFood()};

    bool HayEleccion = true;
    short ExtrasSinCargo = 0;
    QString CodigoExtras;  // the recipe's extras group; empty for none
    QString TextoEtiqueta;  // "SIN OPCIONES", "SIN EXTRAS", the free extras, or empty
    bool EtiquetaVisible = false;
    bool HayExtras2 = false;  // more extras than buttons

    // The list of a portion (0 whole, 1 and 2 the halves) and a panel (0
    // options, 1 and 2 extras).
    ListaFastFood &lista(int porcion, int panel);
    // The element article button k shows; null when there is none.
    ElementoFastFood *elemento(int porcion, int panel, int boton);

    // One press: step -1 switches between chosen and not; any other step
    // counts up, back to 0 past CantidadMaxima (no limit when it is 0).
    static void CambiaCantidadElemento(ElementoFastFood &e, int paso);
    // Writes ImporteCobrar of every element and answers their sum; the
    // first `libres` units of extras (in element order) are free, and a
    // fast-food extra counts at its PrecioMitad.
    static Centimos CalculaImporteElementos(ListaFastFood &elementos, int libres);
    // Of the first fast-food extra chosen in each half, only the dearer
    // keeps its price (the first half on equal prices).
    void AplicaMitadMayor();
    // The running amount of what is chosen: the whole article, or both
    // halves when a half is chosen.
    Centimos Importe(int porcion, bool mitadMayorValor);
    // The rows handed back on acceptance (row 1, from slot 1): options
    // taken off with minus their quantity at price 0, extras with their
    // quantity and price. The whole article's first ExtrasSinCargo units
    // are free (a row partly free is split in two); for halves both are
    // written with "1ª " and "2ª " and the first ExtrasSinCargo extra rows
    // of each half are free. Answers false, writing nothing, when they
    // would not fit in 200 rows.
    bool GeneraLineasFastFood(int porcion, MatrizLineas &lineas,
                              const std::function<double(const QString &)> &iva) const;
};

// Loads the options (the optional components of the recipe) and the extras
// (of the recipe's extras group) of a fast-food article; the halves start
// as copies of the whole. Database errors reach the caller, with `c`
// holding what was loaded before the failing step.
void CargaOpcionesYExtras(App &app, const QString &codigo, ConstructorFastFood &c);

} // namespace tpv
