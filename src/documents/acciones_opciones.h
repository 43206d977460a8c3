#pragma once

#include <QString>

class QWidget;

namespace tpv {

class App;

// The menu buttons of the options screen that change a setting of the
// till or of the open table. Each answers whether the options screen ends
// and the result code the sales screen acts on ("" none).
struct FinAccionOpciones {
    bool cierra = false;
    QString codigo;
};

// "Imprimir contado" / "Imprimir al Cerra Venta": flips ImprimeContado /
// ImprimeTicket (with ImprimeTicketFijo) and stores it in the local setting
// IMPRIME_CONTADO / IMPRIME_TICKET ("S" or "N"); under certified invoicing
// the flag is only set on. Codes "CAMBIOCONTADO" and "CAMBIOTICKET".
FinAccionOpciones CambiaImprimeContado(App &app);
FinAccionOpciones CambiaImprimeTicket(App &app);

// "Descuento": the discount of the open table, typed on the keypad (right
// DESCUENTO). More than 100 is refused with a timed notice; a cancelled
// keypad leaves the screen open.
FinAccionOpciones DescuentoMesaOpciones(App &app, QWidget *parent);

// "Bote": money added to the tips jar in cash; a cancelled keypad ends the
// screen, an amount of 0 or less records nothing.
FinAccionOpciones AnadeBoteOpciones(App &app, QWidget *parent);

// "Desactivar pago tarjetas": after the question, card payments go through
// the terminal no more until the program starts again. True when switched
// off.
bool DesactivaPagoTarjetas(App &app);

} // namespace tpv
