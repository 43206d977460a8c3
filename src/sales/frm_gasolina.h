#pragma once

#include "catalogue/dialogo_constructor.h"

class QCheckBox;
class QLineEdit;

namespace tpv {

// The fuel dialog. Before it is shown: TextoMensaje the product's name (its
// title), ModoDialogo the article code, ValorDevuelto the price per litre.
// The operator types the litres or the amount paid (the other follows from
// the price), the licence plate, and may tick "Aplicar descuento".
//
// Accept: ValorDevuelto the litres cut (not rounded) to two decimals;
// TextoMensaje the amount paid, or litres x price per litre when the
// discount is ticked; ModoDialogo the plate; PrecioUnitarioAuxiliar minus
// the discount per litre (DescuentoLitro) when ticked, else ""; and
// DialogoCancelado false. With neither litres nor amount, or a price of 0
// with only an amount, it stays open. Cancel: ValorDevuelto "",
// DialogoCancelado true.
class FrmGasolina : public DialogoConstructor
{
    Q_OBJECT

public:
    explicit FrmGasolina(App &app, QWidget *parent = nullptr);

    // Discount per litre offered by "Aplicar descuento" (positive).
    double DescuentoLitro = 0.20;

    QLineEdit *txtLitros;
    QLineEdit *txtImporte;
    QLineEdit *txtMatricula;
    QCheckBox *chkDescuento;

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    double m_precioLitro = 0;
};

} // namespace tpv
