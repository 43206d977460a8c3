#include "catalogue/frm_combinado_tienda.h"

#include <QLabel>

namespace tpv {

FrmCombinadoTienda::FrmCombinadoTienda(App &app, QWidget *parent)
    : DialogoConstructor(app, QStringLiteral("FrmCombinadoTienda"), QStringLiteral("Tallas y colores"), parent)
{
}

void FrmCombinadoTienda::showEvent(QShowEvent *event)
{
    lblTitulo->setText(DescripcionArticuloMaster);
    DialogoConstructor::showEvent(event);
}

} // namespace tpv
