#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QString>

namespace tpv {

// The menu buttons of the options screen that change a setting of the
// till or of the open table. Each answers whether the options screen ends
// and the result code the sales screen acts on ("" none).
struct FinAccionOpciones {
    bool cierra = false;
    QString codigo;
    // With "TRAERDATOSOLD": the past document whose lines go into the sale.
    QString documento{};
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

// "Reenviar Orden Cocina": after the question, every line of the open table
// is marked unsent and the next kitchen send is a resend. Code "REENVIO"
// (the sales screen then runs its kitchen key); No keeps the screen open.
FinAccionOpciones ReenviaOrdenCocina(App &app);

// The VAT state of a table: whether its place's prices include VAT, and
// whether VAT is now not added on top of its prices ("Activar IVA").
struct IvaMesaOpciones {
    bool IvaIncluidoLugar = false;
    bool IvaDesactivado = false;
};
IvaMesaOpciones EstaDesactivadoIva(App &app, const QString &mesa);

// "Activar IVA" / "Desactivar IVA": flips the open table's VAT treatment,
// stores it in DefMesas.DesactivaIva and leaves the code "CAMBIOIVA".
FinAccionOpciones CambiaIvaMesa(App &app, IvaMesaOpciones &iva);

// "Mostrar Todas Las Familias": flips TodasFamilias; code "TODASFAMILIAS".
FinAccionOpciones CambiaTodasFamilias(App &app);

// "Acceso al BackOffice" (right BACKOFFICE): starts the program
// "backoffice" of the program folder, or says that its path is not valid.
// True when it was started (operators and rights are reloaded when the
// options screen closes).
bool AccesoBackOffice(App &app);

// "Clientes": the chooser "Opciones con clientes" and the operation chosen
// in it; ends the screen as that operation says ("Salir" keeps it open).
FinAccionOpciones OpcionesClientes(App &app, QWidget *parent);

// The customer confirmation screen that shows the customer just chosen
// (the order desk's, a folder above this one): true when confirmed. A
// service (core/servicios.h) registered at start-up.
class ConfirmacionClienteVenta
{
public:
    virtual ~ConfirmacionClienteVenta() = default;
    virtual bool Confirma(App &, QWidget *parent) = 0;
};

// The sale's customer: picked, its tax id checked under certified
// invoicing, confirmed on the customer confirmation screen (question
// "¿Es correcto el Cliente ?"), and stored on the open table with its
// discount.
// A cancelled pick or a No leaves the sale without customer ("Se anula el
// cliente") and ends the screen; a refused tax id keeps it open.
FinAccionOpciones AsociaClienteVenta(App &app, QWidget *parent);

// The customer of the open table's delivery note: a table not yet printed
// takes a new delivery-note number, one printed as a delivery note keeps
// its number, one printed otherwise is refused. A cancelled pick clears the
// assignment. Always ends the screen.
FinAccionOpciones AsignaClienteAlbaranMesa(App &app, QWidget *parent);

// "Asocia Albaran a Prepago": the open table's delivery note linked to the
// prepaid invoice picked (LineasPagosAnticipados). A table not yet printed
// takes a new delivery-note number; one printed otherwise is refused. A
// cancelled pick clears the table's prepaid mark and the note's links.
// Nothing is written when another till changed the table's document
// meanwhile. The options screen keeps its key hidden.
void AsociaAlbaranPrepago(App &app, QWidget *parent);

// "Cambio de tarifa" (right C_TARIFA): the tariff mode window, then the
// code "CAMBIOTARIFA" so that the sales screen shows the tariff again. A
// refused right keeps the screen open.
FinAccionOpciones CambioTarifaOpciones(App &app, QWidget *parent);

// The options screen's note of where the data lives: the server and its
// database (the emergency one while offline), or the folder and name of
// the desktop database file.
QString TextoDondeEstanDatos(App &app);

// "Calculadora": starts the desktop calculator, or says that its path is
// not valid.
void AbreCalculadora(App &app);

} // namespace tpv
