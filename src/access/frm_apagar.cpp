#include "frm_apagar.h"

#include "core/app.h"
#include "ui/touch_button.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tpv {

FrmApagar::FrmApagar(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmApagar"));
    setWindowTitle(QStringLiteral("Apagar"));
    setModal(true);
    Label1 = new QLabel(QStringLiteral("Apagando el equipo ..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    CmdApagar = new ui::TouchButton(QStringLiteral("Apagar"), this);
    CmdApagar->setObjectName(QStringLiteral("CmdApagar"));
    connect(CmdApagar, &ui::TouchButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(CmdApagar);
}

} // namespace tpv
