#include "sales/frm_tipo_cajon.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "payment/comandos_cajon.h"
#include "sales/teclas_cocina.h"
#include "state/parametros_cobro.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/pulsaciones.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QFrame>
#include <QResizeEvent>

#include <exception>

namespace tpv {

FRmTipoCajon::FRmTipoCajon(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FRmTipoCajon"));
    setWindowTitle(QStringLiteral("Cajón"));
    setModal(true);
    resize(640, 260);
    FrameCentrado = new QFrame(this);
    FrameCentrado->setObjectName(QStringLiteral("FrameCentrado"));
    FrameCentrado->setGeometry(0, 0, 640, 260);
    namespace D = ui::FrmDibujosMesas;
    const auto tecla = [this](const char *nombre, const QString &texto, int x, const QPixmap &dibujo) {
        auto *b = new ui::TouchButton(texto, FrameCentrado);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(x, 20, 190, 220);
        b->setFont(ui::dialogFont(12, true));
        if (!dibujo.isNull())
            b->setPicture(dibujo);
        return b;
    };
    Command2 = tecla("Command2", QStringLiteral("Dar cambio con cajón automático"), 15, D::ImageList128(35));
    Command3 = tecla("Command3", QStringLiteral("Abrir cajón auxiliar"), 225, D::ImageList128(36));
    CmdCancelar = tecla("CmdCancelar", QStringLiteral("Cancelar"), 435, D::ImageList128(1));
    // Kind "3" takes no change request.
    Command2->setVisible(m_app.state<ParametrosCobro>().CajonTipo.trimmed() != u"3");
    ui::ConectaPulsaciones(this, {{Command2, &FRmTipoCajon::Command2_Click},
                                  {Command3, &FRmTipoCajon::Command3_Click}, {CmdCancelar, &QDialog::reject}});
}

void FRmTipoCajon::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FrameCentrado->move((width() - FrameCentrado->width()) / 2, (height() - FrameCentrado->height()) / 2);
}

void FRmTipoCajon::Command2_Click()
{
    Command2->setEnabled(false);
    EscribeLog(m_app, QStringLiteral("Pinchamos cajon"));
    // The key: day, month, two-digit year and day of the year, then the time.
    SolicitaCambioCajon(m_app, ClaveSelloCajon(m_app).mid(1));
    EscribeLog(m_app, QStringLiteral("Salimos de pinchar cajon"));
    Command2->setEnabled(true);
    accept();
}

void FRmTipoCajon::Command3_Click()
{
    try {
        AbreCajonConPermiso(m_app);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("Error apertura caja ") + TextoErrorRegistro(e));
    }
    accept();
}

} // namespace tpv
