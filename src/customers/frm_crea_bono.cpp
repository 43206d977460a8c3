#include "customers/frm_crea_bono.h"

#include <QLabel>

namespace tpv {

FrmCreaBono::FrmCreaBono(App &app, QWidget *parent)
    : DialogoConstructor(app, QStringLiteral("FrmCreaBono"), QStringLiteral("Crear bono"), parent)
{
}

void FrmCreaBono::showEvent(QShowEvent *event)
{
    lblTitulo->setText(QStringLiteral("Crear bono ") + NombreBono);
    DialogoConstructor::showEvent(event);
}

} // namespace tpv
