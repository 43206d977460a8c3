#include "customers/frm_crea_bono_vip.h"

namespace tpv {

FRmCreaBonoVip::FRmCreaBonoVip(App &app, QWidget *parent)
    : DialogoConstructor(app, QStringLiteral("FRmCreaBonoVip"), QStringLiteral("Bono botella VIP"), parent)
{
}

} // namespace tpv
