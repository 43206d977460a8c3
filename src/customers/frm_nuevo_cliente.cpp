#include "customers/frm_nuevo_cliente.h"

#include "core/app.h"
#include "core/mensajes.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tpv {

FrmNuevoCliente::FrmNuevoCliente(App &app, QWidget *parent)
    : DialogoConstructor(app, QStringLiteral("FrmNuevoCliente"), QString(), parent)
{
    auto *layout = new QVBoxLayout(Area);
    txtTexto = new QLineEdit(Area);
    txtTexto->setObjectName(QStringLiteral("txtTexto"));
    layout->addWidget(txtTexto);
}

void FrmNuevoCliente::showEvent(QShowEvent *event)
{
    lblTitulo->setText(m_app.state<EstadoDialogos>().TextoMensaje);
    txtTexto->setMaxLength(LargoMaximo > 0 ? LargoMaximo : 32767);
    txtTexto->setFocus();
    DialogoConstructor::showEvent(event);
}

void FrmNuevoCliente::accept()
{
    m_app.state<EstadoDialogos>().ValorDevuelto = txtTexto->text();
    DialogoConstructor::accept();
}

} // namespace tpv
