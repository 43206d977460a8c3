#pragma once

#include "catalogue/dialogo_constructor.h"

namespace tpv {

// The voucher card creation screen. Set before it is shown: NombreBono (the
// voucher's name) and CodigoBono (the article code it is for). Accepting
// leaves DialogoCancelado false, leaving sets it true.
//
// The screen offers its frame with the voucher's name only; it writes no
// voucher record.
class FrmCreaBono : public DialogoConstructor
{
    Q_OBJECT

public:
    explicit FrmCreaBono(App &app, QWidget *parent = nullptr);

    QString NombreBono;
    QString CodigoBono;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace tpv
