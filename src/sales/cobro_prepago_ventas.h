#pragma once

#include "backoffice/cobro_prepago.h"

namespace tpv {

// A reservation's prepayment taken as the till takes a payment: the method
// picked among the till's own (all but credit, the QR payments and the
// hidden ones), the card terminal charging a card method that goes through
// it, the cash machine collecting cash when the till has one; any other
// method is recorded as taken.
class CobroPrepagoVentas : public CobroPrepago
{
public:
    std::unique_ptr<PrepagoCobrado> Cobra(App &app, QWidget *parent, Centimos importe) const override;
    bool EntregaDevolucion(App &app, Centimos importe, qint64 nReserva) const override;
    bool EntregaDevolucionForma(App &app, const DevolucionPrepago &devolucion, qint64 nReserva) const override;
};

// Prepayment already recorded as paid back in cash to `documento` (the
// reservation or the sale), handed over through the cash machine when the
// till has one. The payout is noted as a planned refund before the machine
// is told and closed once it paid, so an interrupted one is told at the X
// and the Z. A machine that does not pay is asked again at the operator's
// word; else the operator hands it over from the drawer and it stays noted
// so ("A MANO"). True only when the machine paid it (or there is none).
bool EntregaDevolucionPrepago(App &app, Centimos importe, const QString &documento);

// A refund already recorded for `documento` (the reservation or the sale)
// handed over by the method that took it, as EntregaDevolucionForma says:
// cash as EntregaDevolucionPrepago, a card through the terminal under the
// refund row's own reference, noted as planned before the terminal is asked.
bool EntregaDevolucionPrepagoForma(App &app, const DevolucionPrepago &devolucion, const QString &documento);

// The one the sales layer hands to the reservation screens it opens.
inline const CobroPrepagoVentas kCobroPrepagoVentas{};

} // namespace tpv
