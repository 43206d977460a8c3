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
    bool EntregaDevolucion(App &app, Centimos importe) const override;
};

// The one the sales layer hands to the reservation screens it opens.
inline const CobroPrepagoVentas kCobroPrepagoVentas{};

} // namespace tpv
