#pragma once

#include <QDialog>

class QLabel;

namespace tpv {

class App;
namespace ui { class TouchButton; }

// One reservation on screen, opened from the table plan: "Sentar" asks
// "¿Quiere sentar esta reserva?" and on yes seats it (status 3) and clears
// DialogoCancelado; "Salir" sets DialogoCancelado.
class FrmMostrarReservas : public QDialog
{
    Q_OBJECT

public:
    explicit FrmMostrarReservas(App &app, QWidget *parent = nullptr);

    QString LaReserva;  // the reservation's number, set before showing

    QLabel *Datos = nullptr;
    ui::TouchButton *CmdSentar = nullptr;
    ui::TouchButton *CmdSalir = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CmdSentar_Click();

    App &m_app;
};

} // namespace tpv
