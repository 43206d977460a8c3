#include "customers/frm_recarga_t_empresa.h"

#include "core/formato.h"

#include <QLabel>

namespace tpv {

frmRecargaTEmpresa::frmRecargaTEmpresa(App &app, QWidget *parent)
    : DialogoConstructor(app, QStringLiteral("frmRecargaTEmpresa"), QStringLiteral("Recarga de tarjeta"), parent)
{
}

void frmRecargaTEmpresa::showEvent(QShowEvent *event)
{
    lblTitulo->setText(RecargaConPuntos ? QStringLiteral("Recarga de tarjeta con puntos")
                                        : QStringLiteral("Recarga de tarjeta ") + FormateaDosDecimales(PVP));
    DialogoConstructor::showEvent(event);
}

} // namespace tpv
