/*
 * Builds and reads the fixed-width tip text of a notification-area icon and turns Qt's activation
 * reasons into mouse message numbers.
 */
#include "ui/icono_bandeja.h"

namespace tpv::ui {

QString TipIconoBandeja(const QString &web)
{
    QString tip = QStringLiteral(" Ventas PALVO (Click para Visualizar)") + QChar(13) + u' ' + web + u' ' + QChar(0);
    // The end mark stays inside the field whatever the address's length.
    if (tip.size() > kLargoTipBandeja) {
        // The text around the address takes 41 characters, so an address of up to 23 fits whole;
        // one of 30 is cut after its 24th, leaving place 64 for the end mark.
        tip.truncate(kLargoTipBandeja - 1);
        tip += QChar(0);
    }
    return tip.leftJustified(kLargoTipBandeja, u' ');
}

QString TextoTipBandeja(const QString &szTip)
{
    const qsizetype fin = szTip.indexOf(QChar(0));
    return fin < 0 ? szTip : szTip.left(fin);
}

int MensajeRatonBandeja(QSystemTrayIcon::ActivationReason razon)
{
    switch (razon) {
    case QSystemTrayIcon::DoubleClick:
        return kRatonIzquierdoDoble;
    case QSystemTrayIcon::Trigger:
        return kRatonIzquierdoSube;
    case QSystemTrayIcon::Context:
        return kRatonDerechoSube;
    case QSystemTrayIcon::MiddleClick:
        return kRatonCentralSube;
    case QSystemTrayIcon::Unknown:
        break;
    }
    return kRatonMueve;
}

} // namespace tpv::ui
