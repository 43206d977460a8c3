#include "access/frm_camarero_pulsera.h"

namespace tpv {

FrmCamareroPulsera::FrmCamareroPulsera(App &app, QWidget *parent) : FrmCamareroHuella(app, parent, false)
{
    setObjectName(QStringLiteral("FrmCamareroPulsera"));
}

} // namespace tpv
