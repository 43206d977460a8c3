#pragma once

#include <QDialog>

class QLabel;
class QTimer;

namespace tpv {

class App;

namespace ui {
class TouchButton;
}

// Payment from a company (prepaid) card: the card's money is its holder's
// stored balance. The caller sets the inputs, calls RealizarTransaccion()
// and shows the screen for its outcome: a payment that went through closes
// it by itself after two seconds; a short balance waits for "Cancelar".
// Transaccion_bien tells the caller whether the card paid.
class frmTEmpresa : public QDialog
{
    Q_OBJECT

public:
    explicit frmTEmpresa(App &app, QWidget *parent = nullptr);

    QString CodigoCliente;       // the holder's internal code
    QString NombreCliente;
    double TotalPagar = 0;
    bool SegundaFormaCobro = true;  // opened from the two-method screen

    bool Transaccion_bien = false;

    // Takes TotalPagar off the balance, with its card movement, only when
    // the balance covers all of it; the balance is left as it was otherwise.
    void RealizarTransaccion();

    QLabel *lblResultado = nullptr;
    ui::TouchButton *Command1 = nullptr;  // "Cancelar"
    QTimer *Timer1 = nullptr;

private:
    App &m_app;
};

} // namespace tpv
