// The sales screen's notification-area icon: registered by the load, its
// mouse messages handled by the hidden box picGancho, removed on the way out.

#include "sales/frm_ventas_tactil_super.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "ui/boton_flotante.h"

#include <QApplication>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QWidget>

#include <exception>

namespace tpv {

namespace {

// The maker's address shown in the icon's tip; none is given.
const QString kWebFabricante;

} // namespace

void FrmVentasTactilSuper::PonIconoBandeja()
{
    if (!picGancho) {
        picGancho = new QWidget(this);
        picGancho->setObjectName(QStringLiteral("picGancho"));
        picGancho->setGeometry(0, 0, 0, 0);
        picGancho->hide();
    }
    QIcon icono = windowIcon();
    if (icono.isNull())
        icono = QApplication::windowIcon();
    if (icono.isNull())
        icono = style()->standardIcon(QStyle::SP_DesktopIcon);

    IconoBandeja.cbSize = ui::kTamanoIconoBandeja;
    IconoBandeja.hWnd = picGancho;
    IconoBandeja.uID = ui::kIdIconoBandeja;
    IconoBandeja.uFlags = ui::kCamposIconoBandeja;
    IconoBandeja.uCallbackMessage = ui::kRatonMueve;
    IconoBandeja.hIcon = icono;
    IconoBandeja.szTip = ui::TipIconoBandeja(kWebFabricante);

    delete Bandeja;
    Bandeja = new QSystemTrayIcon(IconoBandeja.hIcon, picGancho);
    Bandeja->setObjectName(QStringLiteral("IconoBandeja"));
    Bandeja->setToolTip(ui::TextoTipBandeja(IconoBandeja.szTip));
    connect(Bandeja, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason razon) { picGancho_MouseMove(ui::MensajeRatonBandeja(razon)); });
    // A desktop without a notification area goes on without the icon.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        Bandeja->show();
}

void FrmVentasTactilSuper::QuitaIconoBandeja()
{
    IconoBandeja.hWnd = picGancho;
    IconoBandeja.uID = ui::kIdIconoBandeja;
    if (!Bandeja)
        return;
    Bandeja->hide();
    delete Bandeja;
    Bandeja = nullptr;
}

void FrmVentasTactilSuper::picGancho_MouseMove(int mensaje)
{
    MensajeBandeja.Mensaje = mensaje;
    if (MensajeBandeja.Ocupado)
        return;
    MensajeBandeja.Ocupado = true;
    try {
        // Only a hidden screen has a marker to delete.
        if (auto *vigia = window()->findChild<ui::BotonFlotante *>(QStringLiteral("BotonFlotante"),
                                                                   Qt::FindDirectChildrenOnly))
            vigia->PideVolver();
        if (mensaje == ui::kRatonIzquierdoDoble) {
            QWidget *activa = QApplication::activeModalWidget();
            if (!activa)
                activa = QApplication::activeWindow();
            if (!activa)
                activa = window();
            activa->raise();
            activa->activateWindow();
        }
    } catch (const std::exception &e) {
        const QString texto = TextoErrorRegistro(e);
        EscribeLog(m_app, texto + texto);
    }
    // Cleared whatever happened, so later messages are still handled.
    MensajeBandeja.Ocupado = false;
}

} // namespace tpv
