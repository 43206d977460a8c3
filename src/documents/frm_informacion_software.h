#pragma once

#include <QDialog>
#include <QString>

#include "documents/informacion_software.h"

class QCheckBox;
class QGroupBox;
class QLabel;

namespace tpv {

class App;
namespace ui {
class TouchButton;
}

// The software information screen: one line per item (the program's MD5
// digest among them) and "Salir". Under certified invoicing (a row of
// FCertificada) also the till's certified-invoicing settings, the
// rejected-documents warning, the four state boxes of the signing, the
// restart of the signing program (after a question) and the switch that
// makes this till the one sending the records (for a member of
// ADMINISTRADORES or AVANZADOS, after a notice and a question).
class FrmInformacionSoftware : public QDialog
{
    Q_OBJECT

public:
    explicit FrmInformacionSoftware(App &app, QWidget *parent = nullptr);

    QLabel *LblDatos;
    QGroupBox *Frame1 = nullptr;  // "Datos cliente certificado"
    QLabel *LblCertificado = nullptr;
    QLabel *Text2 = nullptr;      // the rejected-documents warning
    QGroupBox *Frame2 = nullptr;
    QCheckBox *Check5 = nullptr;  // "Generador Qr presente"
    QCheckBox *Check2 = nullptr;  // "Programa de firmas presente"
    QCheckBox *Check3 = nullptr;  // "Programa de firmas corriendo"
    QCheckBox *Check4 = nullptr;  // "Tpv envia firmas"
    ui::TouchButton *SonicClickUltra1 = nullptr;  // "Reiniciar el programa de firmas"
    ui::TouchButton *Command3 = nullptr;          // "Activar o desactivar envío desde este equipo"
    ui::TouchButton *Command1;  // "Salir"

    // Fills the four state boxes.
    void ActualizaEstadoFirmas();

private:
    void cargaDatosCertificacion();
    void reiniciaFirmas();
    void cambiaEnvio();

    App &m_app;
};

} // namespace tpv
