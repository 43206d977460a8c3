#pragma once

#include "catalogue/dialogo_constructor.h"

namespace tpv {

// The card top-up screen. Set before it is shown: RecargaConPuntos (the
// top-up is paid with the customer's loyalty points) and PVP (the amount).
// Accepting leaves DialogoCancelado false (a top-up was chosen); leaving
// sets it true.
//
// The screen offers its frame only: it reads no card and shows no balance.
class frmRecargaTEmpresa : public DialogoConstructor
{
    Q_OBJECT

public:
    explicit frmRecargaTEmpresa(App &app, QWidget *parent = nullptr);

    bool RecargaConPuntos = false;
    double PVP = 0;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace tpv
