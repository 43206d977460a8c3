#pragma once

#include "catalogue/dialogo_constructor.h"

namespace tpv {

// Creation of a VIP bottle voucher for a customer. Creating the voucher
// leaves DialogoCancelado false; the exit button leaves it true.
//
// The form offers its frame only: no customer choice, no voucher record.
class FRmCreaBonoVip : public DialogoConstructor
{
    Q_OBJECT

public:
    explicit FRmCreaBonoVip(App &app, QWidget *parent = nullptr);
};

} // namespace tpv
