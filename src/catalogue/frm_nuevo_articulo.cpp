#include "catalogue/frm_nuevo_articulo.h"

#include "ui/touch_edit.h"

#include <QFormLayout>
#include <QLineEdit>

namespace tpv {

FrmNuevoArticulo::FrmNuevoArticulo(App &app, QWidget *parent)
    : DialogoConstructor(app, QStringLiteral("FrmNuevoArticulo"), QStringLiteral("Nuevo artículo"), parent)
    , TxtCodigo(new QLineEdit(Area))
    , TxtFamilia(new QLineEdit(Area))
{
    TxtCodigo->setObjectName(QStringLiteral("TxtCodigo"));
    TxtFamilia->setObjectName(QStringLiteral("TxtFamilia"));
    ui::limitToColumns(TxtCodigo, QStringLiteral("MaestroArticulos"), {QStringLiteral("Codigo")});
    ui::limitToColumns(TxtFamilia, QStringLiteral("MaestroFamilia"), {QStringLiteral("Codigo")});
    auto *campos = new QFormLayout(Area);
    campos->addRow(QStringLiteral("Código"), TxtCodigo);
    campos->addRow(QStringLiteral("Familia"), TxtFamilia);
}

void FrmNuevoArticulo::showEvent(QShowEvent *event)
{
    if (AnadeArticuloNuevo) {
        TxtCodigo->setText(CodigoArticuloNuevo);
        TxtCodigo->setReadOnly(true);
        TxtFamilia->setText(FamiliaActual);
    }
    DialogoConstructor::showEvent(event);
}

} // namespace tpv
