#include "frm_apertura_sesion.h"

#include "access/frm_apagar.h"
#include "core/app.h"
#include "core/mensajes.h"
#include "platform/vb_format.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tpv {

FrmAperturaSesion::FrmAperturaSesion(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmAperturaSesion"));
    setWindowTitle(QStringLiteral("Apertura de sesión"));
    setModal(true);
    auto &dialogos = app.state<EstadoDialogos>();
    dialogos.ValorDevuelto.clear();

    lblTitulo = new QLabel(dialogos.TextoMensaje, this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    lblTitulo->setWordWrap(true);
    txtCodigo = new ui::TouchEdit(this);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    txtCodigo->setEchoMode(QLineEdit::Password);
    CmdAceptar = new ui::TouchButton(QStringLiteral("Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdSalir = new ui::TouchButton(QStringLiteral("Salir"), this);
    CmdSalir->setObjectName(QStringLiteral("CmdSalir"));
    connect(CmdAceptar, &ui::TouchButton::clicked, this, &FrmAperturaSesion::accept);
    connect(CmdSalir, &ui::TouchButton::clicked, this, &FrmAperturaSesion::salir);
    connect(txtCodigo, &QLineEdit::returnPressed, this, &FrmAperturaSesion::accept);

    auto *botones = new QHBoxLayout;
    botones->addWidget(CmdSalir);
    botones->addWidget(CmdAceptar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitulo);
    layout->addWidget(txtCodigo);
    layout->addLayout(botones);
}

void FrmAperturaSesion::accept()
{
    const QString codigo = txtCodigo->text();
    if (codigo.trimmed().isEmpty() || !fmt::parseNumber(codigo)) {
        txtCodigo->clear();
        txtCodigo->setFocus();
        return;
    }
    m_app.state<EstadoDialogos>().ValorDevuelto = codigo;
    QDialog::accept();
}

void FrmAperturaSesion::salir()
{
    auto &dialogos = m_app.state<EstadoDialogos>();
    const QString prompt = dialogos.TextoMensaje;
    dialogos.TextoMensaje = QStringLiteral("¿Desea apagar el equipo?");
    dialogos.TipoMensaje = 2;
    MuestraMensaje(m_app);
    const bool apagar = dialogos.RespuestaDialogo;
    dialogos.TextoMensaje = prompt;
    if (apagar) {
        FrmApagar apagado(m_app, this);
        m_app.dialogs().show(apagado);
    }
    dialogos.ValorDevuelto = QStringLiteral("SALIR");
    QDialog::reject();
}

} // namespace tpv
