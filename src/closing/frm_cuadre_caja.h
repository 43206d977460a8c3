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

// The counts by denomination the count screens leave: 15 records each,
// notes from the largest, then coins (12 used with the sol). The till count
// is the one the X and Z reports print and record; a cancelled count
// empties its first record's face-value text, which marks it as absent.
// Reached through app.state<EstadoConteoCaja>().
struct EstadoConteoCaja {
    ConteoDinero ConteoCaja{};
    ConteoDinero ConteoCajaRetirado{};  // money taken out at the Z closing
    ConteoDinero ConteoDejaCaja{};      // money left in the till for the next period
};

// Empties the 15 records of the till count (quantity 0, face-value text
// empty, value 0).
void BorraConteoCaja(App &app);

// What a count screen counts.
enum class TipoCuadre {
    Caja,      // the cash in the till (FrmCuadreCaja)
    Retirado,  // the money taken out at the Z closing (FrmCuadreCajaRetirado)
    DejaCaja,  // the money left for the next period (FrmCuadreDejaCaja)
};

// A count screen: the number of pieces per note and coin, and the total.
// It starts from the amount in ValorDevuelto and from the last accepted
// count (the money-out and money-left screens start from the till count when
// one is present); a tap on a row asks the number on the keypad. Accepting
// hands the total back in ValorDevuelto ("##,##0.00") and the pieces in the
// screen's own count, with DialogoCancelado false; cancelling hands back the
// starting amount as plain number text ("1234,5") and sets
// DialogoCancelado. The title is "Cuadre de caja" (TextoMensaje when that
// begins with "Dinero para") on the till count, TextoMensaje on the others.
class FrmCuadreCaja : public QDialog
{
    Q_OBJECT

public:
    explicit FrmCuadreCaja(App &app, QWidget *parent = nullptr, TipoCuadre tipo = TipoCuadre::Caja);

    QLabel *Label2;             // title
    QLabel *Label1;             // currency sign
    QTableWidget *MshBilletes;  // label (column 0), pieces (1), face value (2, hidden)
    QTableWidget *MshMonedas;
    QLabel *LblTotal = nullptr;
    ui::TouchButton *Command1;  // accepts the count
    ui::TouchButton *Command2;  // cancels it
    ui::TouchButton *command4;  // clears every row
    ui::TouchButton *fpBtn1;    // prints the count

    // Sets the pieces of row `fila` (notes first, from 0) and the total.
    void PonCantidad(int fila, const QString &piezas);
    // The running total: each row's pieces times its face value, in cents.
    Centimos Total() const;
    int Filas() const;

    // A tap on a row of the grid: the keypad asks its number of pieces.
    void Rejilla_Click(QTableWidget *rejilla, int fila);
    void Rejilla_DblClick(QTableWidget *rejilla, int fila);
    void Command1_Click();
    void Command2_Click();
    void command4_Click();
    void fpBtn1_Click();

    // The listing the print key shows.
    QStringList LineasCuadre() const;

private:
    ConteoDinero &conteoPropio();
    QTableWidget *rejilla(int fila, int &filaRejilla) const;
    void ActualizaTotal();

    App &m_app;
    TipoCuadre m_tipo;
    Centimos ImporteInicial = 0;
    Centimos SumaConteo = 0;
};

// The money taken out of the till at the Z closing, counted.
class FrmCuadreCajaRetirado : public FrmCuadreCaja
{
    Q_OBJECT

public:
    explicit FrmCuadreCajaRetirado(App &app, QWidget *parent = nullptr);
};

// The money left in the till for the next period, counted.
class FrmCuadreDejaCaja : public FrmCuadreCaja
{
    Q_OBJECT

public:
    explicit FrmCuadreDejaCaja(App &app, QWidget *parent = nullptr);
};

} // namespace tpv
