#pragma once

#include "backoffice/reservas.h"
#include "core/totales_documento.h"

#include <QString>

#include <memory>

class QWidget;

namespace tpv {

class App;

// A prepayment taken by one of the till's payment methods before its
// reservation is stored: the method and the peer's operation behind it.
class PrepagoCobrado
{
public:
    virtual ~PrepagoCobrado() = default;

    QString Forma;        // the method's code ("CON", "TAR" ...)
    QString Descripcion;  // its name, as the notice tells it

    // The reservation was stored with it: the peer's operation is recorded
    // under its number.
    virtual void Anota(App &app, qint64 nReserva) = 0;
    // It was not stored: the peer gives the money back.
    virtual void Devuelve(App &app) = 0;
};

// How the reservation editor takes a prepayment by the till's payment
// methods: the method picker, the card terminal and the cash machine sit
// above it, so the screen that opens the editor hands one in (none: the
// prepayment is taken in cash, as the drawer's own).
class CobroPrepago
{
public:
    virtual ~CobroPrepago() = default;

    // Asks the method and has its peer take `importe`; nothing when the
    // operator left the choice or the peer did not take it (the operator
    // has been told why).
    virtual std::unique_ptr<PrepagoCobrado> Cobra(App &app, QWidget *parent, Centimos importe) const = 0;
    // Hands over `importe` of prepayment paid back in cash to reservation
    // `nReserva`, already recorded: through the cash machine when the till
    // has one (false when it did not pay it out; the operator has been told
    // what to do), else from the drawer.
    virtual bool EntregaDevolucion(App &app, Centimos importe, qint64 nReserva) const = 0;
    // Hands over a refund already recorded by the method that took it: cash
    // as EntregaDevolucion, a card through the card terminal where the till
    // charges cards through it; any other method is paid back by its own
    // means. False when the money did not go back (the operator has been
    // told what to do).
    virtual bool EntregaDevolucionForma(App &app, const DevolucionPrepago &devolucion, qint64 nReserva) const = 0;
};

} // namespace tpv
