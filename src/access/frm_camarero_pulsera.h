#pragma once

#include "access/frm_camarero_huella.h"

namespace tpv {

// The operator identification screen of a till without the fingerprint
// reader: the same keypad, keys, notices and timers as FrmCamareroHuella,
// identifying by card or wristband code only. On the wristband switch-off
// notice a user of the permission groups may also type his user code: the
// first operator of his group then switches identification off. It looks
// for the online-order and table notices only in orders mode or with a web
// menu, and sends the customer display's advert lines trimmed.
class FrmCamareroPulsera : public FrmCamareroHuella
{
    Q_OBJECT

public:
    explicit FrmCamareroPulsera(App &app, QWidget *parent = nullptr);
};

} // namespace tpv
