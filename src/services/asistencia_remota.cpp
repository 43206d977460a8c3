#include "services/asistencia_remota.h"

#include "core/app.h"
#include "ui/touch_button.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tpv {

Form1::Form1(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Asistencia remota"));
    setModal(true);
    Label1 = new QLabel(QStringLiteral("Contacte con su proveedor para la asistencia remota"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    CmdSalir = new ui::TouchButton(QStringLiteral("Salir"), this);
    CmdSalir->setObjectName(QStringLiteral("CmdSalir"));
    connect(CmdSalir, &ui::TouchButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(CmdSalir);
}

void MuestraAsistenciaRemota(App &app)
{
    Form1 pantalla(app);
    app.dialogs().show(pantalla);
}

} // namespace tpv
