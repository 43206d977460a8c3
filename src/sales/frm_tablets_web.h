#pragma once

#include "orders/qr_carta.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QStringList>

#include <functional>

namespace tpv {

// The control screen of the web menu and the ordering tablets: the kitchen
// printer profile, the web-menu restarts, the Wi-Fi data and the two local
// addresses the QR codes are built from, the QR codes shown on screen, the
// printed QR sheets and the QR picture files. Opened from the options menu;
// "Salir" closes it.
class FrmTabletsWeb : public QDialog
{
    Q_OBJECT

public:
    explicit FrmTabletsWeb(App &app, QWidget *parent = nullptr);

    QComboBox *Combo1 = nullptr;                 // kitchen printer profiles
    ui::TouchButton *SonicClickUltra11 = nullptr;  // "Grabar perfil"
    ui::TouchButton *SonicClickUltra1 = nullptr;   // "Reiniciar carta web"
    ui::TouchButton *Command1 = nullptr;           // "Reiniciar tablets web"
    ui::TouchButton *SonicClickUltra10 = nullptr;  // "Reiniciar impresoras"
    QLineEdit *Text2 = nullptr;   // tablets' address
    QLineEdit *Text3 = nullptr;   // its port
    QLineEdit *Text5 = nullptr;   // web menu's address
    QLineEdit *Text4 = nullptr;   // its port
    ui::TouchButton *SonicClickUltra6 = nullptr;   // "..." local address into Text2
    ui::TouchButton *SonicClickUltra8 = nullptr;   // "..." local address into Text5
    QCheckBox *Check3 = nullptr;  // "Conexión Iphone"
    QLineEdit *txtNombreRed = nullptr;
    QLineEdit *txtContrasena = nullptr;
    QCheckBox *Check1 = nullptr;  // "Oculto"
    QRadioButton *Option1[3] = {};  // "Ninguno", "WPA / WPA2", "WEP"
    ui::TouchButton *SonicClickUltra5 = nullptr;   // "Grabar"
    ui::TouchButton *SonicClickUltra2 = nullptr;   // "Generar QR wifi"
    ui::TouchButton *SonicClickUltra3 = nullptr;   // "Generar QR tablet"
    ui::TouchButton *SonicClickUltra4 = nullptr;   // "Generar QR mesa"
    ui::TouchButton *SonicClickUltra7 = nullptr;   // "Verifica QR"
    QComboBox *Cmbimpresoras = nullptr;  // the printer of the QR sheets
    QComboBox *Combo2 = nullptr;         // "Columnas": pictures per row, 1 to 10
    QCheckBox *Check6 = nullptr;  // "imprimir qr wifi"
    QCheckBox *Check5 = nullptr;  // "imprimir qr todas mesas"
    QCheckBox *Check4 = nullptr;  // "imprimir qr en ficheros" (ticks Check5 too)
    // Shows whether the QR codes are made by an internet service; they are
    // made on this computer, so it stays cleared. Shown only: nothing reads it.
    QCheckBox *Check2 = nullptr;
    ui::TouchButton *SonicClickUltra9 = nullptr;   // "Imprimir"
    ui::TouchButton *Command3 = nullptr;           // "Salir"

    QStringList CodigosPerfiles;
    int PerfilElegido = 0;

    // The Wi-Fi data and addresses as the boxes hold them.
    AjustesCartaWeb ajustes() const;
    void GrabaPerfil();
    void GrabaWifi();
    void MuestraQr(const QString &titulo, const QString &texto);
    // The link of a table to the web menu from the web-menu address and
    // port in the boxes, with four digits drawn afresh; empty for a table
    // that has no link (EnlaceMesa).
    QString DameUrlMesa(const QString &mesa) const;
    // This computer's address for the "..." keys and the address box (tests
    // give theirs); empty when none is found, and the box keeps its text.
    std::function<QString()> IpLocal;
    // The first of: the picture files (Check4), the Wi-Fi sheet (Check6), the
    // sheets of all tables (Check5), the sheet of one table chosen on the
    // table plan.
    void Imprimir();
    // Fills the printer list; shows the printer stored for the QR sheets
    // (setting ImpresoraParaQr), or selects and stores the first one.
    void CargaImpresorasQr(const QStringList &impresoras);
    // A touch on an address, the network name or the password opens the
    // on-screen keyboard; a text accepted, trimmed, replaces the box's.
    void TecleaCaja(QLineEdit *caja);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void conecta();
    void cargaPerfiles();
    // The table chosen on the table plan; empty when none.
    QString eligeMesa();
    void reinicia(const QString &registro, bool impresoras);
    QString ipLocal() const;
    App &m_app;
};

} // namespace tpv
