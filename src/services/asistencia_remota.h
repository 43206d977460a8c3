#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>

namespace tpv {

// The remote-assistance screen (caption "Asistencia remota"), shown
// modally by the support keys of the start screen, the login dialogs and
// the options menu. Each support key starts its remote-support program of
// the program folder and closes the screen: "Soporte 1" "soportepalvo1.exe"
// (or "soportepalvo.exe" where that one is missing), "Soporte 2"
// "soportepalvo2.exe", "Soporte 3" "soportepalvo3.exe". A program that is
// missing or does not start is passed over in silence; the screen waits for
// none. "Salir" closes it.
class Form1 : public QDialog
{
    Q_OBJECT

public:
    explicit Form1(App &app, QWidget *parent = nullptr);

    QFrame *FrmSoporte;
    ui::TouchButton *Command7;
    ui::TouchButton *Command2;
    ui::TouchButton *SonicClickUltra1;
    ui::TouchButton *Command1;
    ui::TouchButton *CmdSalir;  // Command1

private:
    void arranca(const QString &programa);

    App &m_app;
};

// The support program a support key starts: `n` 1 to 3; for 1,
// "soportepalvo1.exe" when present, else "soportepalvo.exe". The path in
// the program folder.
QString ProgramaSoporte(App &app, int n);

// Shows Form1 modally through the dialog service.
void MuestraAsistenciaRemota(App &app);

} // namespace tpv
