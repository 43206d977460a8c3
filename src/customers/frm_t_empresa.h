#pragma once

#include "core/documento.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>

namespace tpv {

// Payment from a company (prepaid) card: the card's money is its holder's
// stored balance. The caller sets the inputs, calls RealizarTransaccion()
// and shows the screen for its outcome: a balance that covers the amount
// closes it by itself after two seconds; a short balance waits for
// "Cancelar". Transaccion_bien tells the caller whether the card pays;
// nothing is written here: the charge (Movimiento()) is written with the
// sale, in its transaction, and a balance spent meanwhile refuses the sale.
class frmTEmpresa : public QDialog
{
    Q_OBJECT

public:
    explicit frmTEmpresa(App &app, QWidget *parent = nullptr);

    QString CodigoCliente;       // the holder's internal code
    QString NombreCliente;
    Centimos TotalPagar = 0;
    bool SegundaFormaCobro = true;  // opened from the two-method screen

    bool Transaccion_bien = false;

    // Whether the balance covers all of TotalPagar, told on the screen.
    void RealizarTransaccion();
    // The charge the sale writes once the card pays: TotalPagar off the
    // holder's balance, with its card movement row.
    MovimientoSaldo Movimiento() const;

    QLabel *lblResultado = nullptr;
    ui::TouchButton *Command1 = nullptr;  // "Cancelar"
    QTimer *Timer1 = nullptr;

private:
    App &m_app;
};

} // namespace tpv
