#include "catalogue/frm_combinado.h"

#include "catalogue/resultados_constructores.h"
#include "core/app.h"
#include "core/mensajes.h"
#include "platform/vb_format.h"

#include <QLabel>
#include <cmath>

namespace tpv {

FrmCombinado::FrmCombinado(App &app, QWidget *parent)
    : DialogoConstructor(app, QStringLiteral("FrmCombinado"), QStringLiteral("Combinados"), parent)
{
}

void FrmCombinado::showEvent(QShowEvent *event)
{
    const auto &d = m_app.state<EstadoDialogos>();
    lblTitulo->setText(d.TextoMensaje);
    const double n = fmt::parseNumber(d.ValorDevuelto).value_or(1);
    const int entradas = int(qBound(0.0, std::nearbyint(n), 200.0));
    QStringList &elegidos = m_app.state<ResultadosConstructores>().ComponentesElegidos;
    elegidos = QStringList(entradas + 1);
    DialogoConstructor::showEvent(event);
}

} // namespace tpv
