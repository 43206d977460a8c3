#pragma once

#include "closing/informe_x.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace tpv {

class App;
namespace ui {
class TouchButton;
}

// The count by denomination the count screen leaves: 15 records, notes from
// the largest, then coins. A cancelled count empties the first record's
// face-value text. Reached through app.state<EstadoConteoCaja>().
struct EstadoConteoCaja {
    ConteoDinero ConteoCaja{};
};

// Empties the 15 records (quantity 0, face-value text empty, value 0).
void BorraConteoCaja(App &app);

// The count screen: a quantity per denomination and the total. It starts
// from ValorDevuelto and is titled "Cuadre de caja" (TextoMensaje when that
// begins with "Dinero para"). Accepting hands the total back in
// ValorDevuelto ("##,##0.00") and the quantities in ConteoCaja, with
// DialogoCancelado false; cancelling hands back the starting number and sets
// DialogoCancelado.
class FrmCuadreCaja : public QDialog
{
    Q_OBJECT

public:
    explicit FrmCuadreCaja(App &app, QWidget *parent = nullptr);

    QLabel *LblTitulo;
    QTableWidget *MshBilletes;  // 500 to 5: quantity (column 1), face value (column 2)
    QTableWidget *MshMonedas;   // 2 to 0,01
    QLabel *LblTotal;
    ui::TouchButton *CmdAceptar;
    ui::TouchButton *CmdCancelar;

    // The quantity of row `fila` (0 to 14, notes first).
    void PonCantidad(int fila, int cantidad);
    double Total() const;

    void CmdAceptar_Click();
    void CmdCancelar_Click();

private:
    QTableWidget *rejilla(int fila, int &filaRejilla) const;
    void ActualizaTotal();

    App &m_app;
    QString m_inicial;
};

} // namespace tpv
