#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>

#include <array>

namespace tpv {

// "Visualizar camaras": asks the CCTV system for the live picture of a
// camera or for a recording of it from a date and time. Nothing is
// answered here: the request is queued for the camera program, and the
// screen only says that the picture will follow. The cameras are those
// named in CAM_01_NOMBRE..CAM_06_NOMBRE, in order, on the first buttons;
// the access port is the port of CAMARAS_PUERTO ("6045:01") plus one.
// `SoloVideo` ("NOVIDEO" from the opener) offers the live picture only.
class FrmCamaras : public QDialog
{
    Q_OBJECT

public:
    explicit FrmCamaras(App &app, bool soloVideo, QWidget *parent = nullptr);

    QString PuertoAcceso() const { return m_puertoAcceso; }
    // A camera button: queues the live or the recorded picture of its camera.
    void pulsaCamara(int indice);
    // The keypad for the hour (0), minute (1) or second (2) of a recording.
    void pideHora(int campo);

    QLabel *Label1;
    std::array<ui::TouchButton *, 5> Command1{};
    QCheckBox *Check1;
    QFrame *Frame1;
    QDateEdit *DTPicker1;
    ui::TouchEdit *Text1;
    ui::TouchEdit *Text2;
    ui::TouchEdit *Text3;
    QLabel *Label4;
    QLabel *Label2;
    ui::TouchButton *Command2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    App &m_app;
    QString m_puertoAcceso;
};

// The access port for a camera port setting: the part before the first
// ':' read as a number, plus one ("6045:01" -> "6046", "x" -> "1"); `sinDosPuntos`
// tells whether the setting lacked the ':'.
QString PuertoAccesoCamaras(const QString &camarasPuerto, bool *sinDosPuntos = nullptr);

} // namespace tpv
