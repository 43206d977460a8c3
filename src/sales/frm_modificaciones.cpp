#include "sales/frm_modificaciones.h"
#include "core/app.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tpv {

FrmModificaciones::FrmModificaciones(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmModificaciones"));
    setWindowTitle(QStringLiteral("Modificaciones"));
    auto *layout = new QVBoxLayout(this);
    auto *aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("fpAceptar"));
    layout->addWidget(aceptar);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
}

void MuestraModificadores(App &app)
{
    FrmModificaciones form(app);
    app.dialogs().show(form);
}

} // namespace tpv
