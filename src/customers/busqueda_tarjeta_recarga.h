#pragma once

#include "customers/recarga_tarjeta.h"
#include "ui/declaraciones_pantalla.h"

#include <optional>

namespace tpv {

// The card look-up shared by the card top-up screens.

// What the look-up key found in the card box.
enum class TarjetaElegida {
    Cancelada,   // no card typed and the customer picker was left
    SinTarjeta,  // the customer picked has no card
    Escrita,     // a card code stands in the box
};

// With no card typed in `caja` (empty or "0") the customer picker is shown
// and the picked customer's card goes into the box; a customer without a
// card is told "No dispone de tarjeta" when `avisaSinTarjeta`.
TarjetaElegida EligeTarjetaRecarga(App &app, QWidget *padre, QLineEdit *caja, bool avisaSinTarjeta);

// The card of that number. A database error is shown and counts as none,
// with `leida` false: the lookup gave no answer, so nothing else is told.
std::optional<RecargaTarjeta> LeeTarjetaRecarga(App &app, const QString &numero, bool &leida);

// The labels that show the card found.
struct EtiquetasTarjetaRecarga {
    QLabel *Cliente = nullptr;
    QLabel *Nombre = nullptr;
    QLabel *Saldo = nullptr;
    QLabel *Puntos = nullptr;
};

// Shows the card's customer, name, balance and points with their money
// value, and gives that value back; with no card, empties the labels and
// gives nothing back, telling "No hay un cliente con ese codigo" when the
// lookup was `leida` (a failed one has told its error already).
std::optional<double> MuestraTarjetaRecarga(App &app, const EtiquetasTarjetaRecarga &e,
                                            const std::optional<RecargaTarjeta> &tarjeta, bool leida = true);

// The top of a top-up screen in `rejilla` of `area`: "Número de Tarjeta"
// with its box (txtCodigoTarjeta) and "Buscar" (Command1) on the first row,
// the customer and name on the second, the balance at the start of the
// third. The points label is made, for the screen to place.
void CreaFilaTarjetaRecarga(QGridLayout &rejilla, QWidget *area, QLineEdit *&codigo, ui::TouchButton *&buscar,
                            EtiquetasTarjetaRecarga e);

} // namespace tpv
