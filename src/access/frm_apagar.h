#pragma once

#include <QDialog>

class QLabel;

namespace tpv {

class App;
namespace ui {
class TouchButton;
}

// The shutdown screen, the last screen of a working day. Callers set its
// public flags and show it modally. This is its first form: it tells the
// operator that the till is being shut down and closes with "Apagar"; the
// backup, the stopping of the companion programs and the power-off belong
// to the full shutdown sequence.
class FrmApagar : public QDialog
{
    Q_OBJECT

public:
    explicit FrmApagar(App &app, QWidget *parent = nullptr);

    bool NoCopia = false;             // true: no backup before shutting down
    bool SalirTrasferencias = false;  // true: end the program for the transfers program

    QLabel *Label1;
    ui::TouchButton *CmdApagar;

private:
    App &m_app;
};

} // namespace tpv
