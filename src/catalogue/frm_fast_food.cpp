#include "catalogue/frm_fast_food.h"

#include "catalogue/resultados_constructores.h"
#include "core/app.h"

namespace tpv {

FrmFastFood::FrmFastFood(App &app, QWidget *parent)
    : DialogoConstructor(app, QStringLiteral("FrmFastFood"), QStringLiteral("Opciones"), parent)
{
}

void FrmFastFood::showEvent(QShowEvent *event)
{
    m_app.state<ResultadosConstructores>().LineasFastFood = MatrizLineas();
    DialogoConstructor::showEvent(event);
}

} // namespace tpv
