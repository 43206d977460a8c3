#pragma once

#include <QDialog>

class QLabel;

namespace tpv {

class App;
namespace ui {
class TouchButton;
}

// The staff attendance screen, shown modally from the start screen and the
// login dialog. This first form only tells where attendance is kept and
// closes with "Salir"; it does not clock staff in or out.
class FrmControlPresencia : public QDialog
{
    Q_OBJECT

public:
    explicit FrmControlPresencia(App &app, QWidget *parent = nullptr);

    QLabel *Label1;
    ui::TouchButton *CmdSalir;

protected:
    App &m_app;
};

// The attendance screen with the fingerprint reader (same first form).
class FrmControlPresenciaHuella : public FrmControlPresencia
{
    Q_OBJECT

public:
    explicit FrmControlPresenciaHuella(App &app, QWidget *parent = nullptr);
};

} // namespace tpv
