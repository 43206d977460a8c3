#include "catalogue/frm_menus.h"

#include "core/app.h"
#include "core/mensajes.h"
#include "core/matriz_lineas.h"

#include <QLabel>

namespace tpv {

FrmMenus::FrmMenus(App &app, QWidget *parent)
    : DialogoConstructor(app, QStringLiteral("FrmMenus"), QStringLiteral("Menús"), parent)
{
}

void FrmMenus::showEvent(QShowEvent *event)
{
    lblTitulo->setText(m_app.state<EstadoDialogos>().ModoDialogo);
    if (!PlatosPendientes)
        m_app.state<ComponentesMenu>().PlatosMenuElegidos = MatrizLineas();
    DialogoConstructor::showEvent(event);
}

} // namespace tpv
