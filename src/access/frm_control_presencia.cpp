#include "access/frm_control_presencia.h"

#include "core/app.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tpv {

FrmControlPresencia::FrmControlPresencia(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmControlPresencia"));
    setWindowTitle(QStringLiteral("Control presencia"));
    ui::applyDialogStyle(*this);
    auto *columna = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Control de presencia del personal"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(ui::dialogFont(14, true));
    Label1->setAlignment(Qt::AlignCenter);
    CmdSalir = new ui::TouchButton(QStringLiteral("Salir"), this);
    CmdSalir->setObjectName(QStringLiteral("CmdSalir"));
    CmdSalir->setFixedSize(160, 64);
    connect(CmdSalir, &ui::TouchButton::clicked, this, &QDialog::reject);
    columna->addWidget(Label1);
    columna->addWidget(CmdSalir, 0, Qt::AlignHCenter);
    resize(480, 240);
}

FrmControlPresenciaHuella::FrmControlPresenciaHuella(App &app, QWidget *parent)
    : FrmControlPresencia(app, parent)
{
    setObjectName(QStringLiteral("FrmControlPresenciaHuella"));
}

} // namespace tpv
