#pragma once

#include <QIcon>
#include <QString>
#include <QSystemTrayIcon>

class QWidget;

namespace tpv::ui {

// The notification-area icon of a screen as it is registered: the window
// that gets its mouse messages, its id, which fields count (message, icon
// and tip), the message its mouse events arrive as, its picture and its
// tip, a fixed field of kLargoTipBandeja characters.
struct RegistroIconoBandeja {
    int cbSize = 0;
    QWidget *hWnd = nullptr;
    int uID = 0;
    int uFlags = 0;
    int uCallbackMessage = 0;
    QIcon hIcon;
    QString szTip;
};

inline constexpr int kTamanoIconoBandeja = 88;
inline constexpr int kIdIconoBandeja = 1;
// Message, icon and tip.
inline constexpr int kCamposIconoBandeja = 7;
inline constexpr int kLargoTipBandeja = 64;

// Mouse messages of the icon.
inline constexpr int kRatonMueve = 512;
inline constexpr int kRatonIzquierdoBaja = 513;
inline constexpr int kRatonIzquierdoSube = 514;
inline constexpr int kRatonIzquierdoDoble = 515;
inline constexpr int kRatonDerechoSube = 517;
inline constexpr int kRatonCentralSube = 520;

// The guard of the icon's handler and the last message it got.
struct EstadoMensajeBandeja {
    bool Ocupado = false;
    int Mensaje = 0;
};

// The tip of the sales screen's icon: its text, a carriage return, the
// maker's address between blanks and the end mark, left-aligned in the
// field (cut to it when longer).
QString TipIconoBandeja(const QString &web);
// What the desktop shows of a tip: the text before its end mark.
QString TextoTipBandeja(const QString &szTip);
// The mouse message a desktop activation of the icon stands for.
int MensajeRatonBandeja(QSystemTrayIcon::ActivationReason razon);

} // namespace tpv::ui
