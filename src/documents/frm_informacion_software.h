#pragma once

#include <QDialog>
#include <QString>

#include "documents/informacion_software.h"
#include "ui/declaraciones_pantalla.h"

namespace tpv {

struct DatosCertificacion;

// The software information screen: the software's identity, the program's
// MD5 digest, one line per item of the installation and "Aceptar". Under certified invoicing (a row of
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

    // The software's identity: the developer's legal name and tax number,
    // the registered software name and the version of its records.
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    QLabel *LblMd5 = nullptr;  // "MD5 " and the digest of the running program
    QLabel *LblDatos;
    QGroupBox *Frame1 = nullptr;  // "Datos cliente certificado"
    // The certified-invoicing settings, read only.
    QCheckBox *Check1 = nullptr;  // "Activar"
    QLineEdit *Combo1 = nullptr;  // certificate kind
    QLineEdit *Combo2 = nullptr;  // territory
    QLineEdit *DTPicker1 = nullptr;  // date registered
    QLineEdit *txtUrlEnvio = nullptr, *txtUrlAnula = nullptr, *Text1 = nullptr, *Text8 = nullptr;
    QLineEdit *Text7 = nullptr;  // certificate expiry
    QLineEdit *txtEmpresa = nullptr, *txtCif = nullptr;
    QLineEdit *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr;  // surnames and name of a natural person
    QLabel *Text2 = nullptr;      // the rejected-documents warning
    QGroupBox *Frame2 = nullptr;
    QCheckBox *Check5 = nullptr;  // "Generador Qr presente"
    QCheckBox *Check2 = nullptr;  // "Programa de firmas presente"
    QCheckBox *Check3 = nullptr;  // "Programa de firmas corriendo"
    QCheckBox *Check4 = nullptr;  // "Tpv envia firmas"
    ui::TouchButton *SonicClickUltra1 = nullptr;  // "Reiniciar el programa de firmas"
    ui::TouchButton *Command3 = nullptr;          // "Activar o desactivar envío desde este equipo"
    ui::TouchButton *CmdAceptar;  // "Aceptar"

    // Fills the four state boxes.
    void ActualizaEstadoFirmas();

private:
    QGridLayout *identidadSoftware();
    QGridLayout *cargaDatosCertificacion(const DatosCertificacion &datos);
    QLineEdit *campo(const char *nombre, const QString &valor);
    void reiniciaFirmas();
    void cambiaEnvio();

    App &m_app;
};

} // namespace tpv
