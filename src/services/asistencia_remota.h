#pragma once

#include <QDialog>

class QLabel;

namespace tpv {

class App;
namespace ui {
class TouchButton;
}

// The remote-assistance screen (caption "Asistencia remota"), shown
// modally by the start screen's support button. This first form tells the
// user how to reach support and closes with "Salir"; starting the
// remote-assistance program belongs to the companion-program services.
class Form1 : public QDialog
{
    Q_OBJECT

public:
    explicit Form1(App &app, QWidget *parent = nullptr);

    QLabel *Label1;
    ui::TouchButton *CmdSalir;

private:
    App &m_app;
};

// Shows Form1 modally through the dialog service.
void MuestraAsistenciaRemota(App &app);

} // namespace tpv
